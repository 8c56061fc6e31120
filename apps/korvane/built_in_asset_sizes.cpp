#include "apps/korvane/built_in_asset_sizes.h"

#include <charconv>
#include <map>
#include <sstream>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/korvane/asset_export.h"
#include "apps/korvane/settings_schema.h"
#include "components/physical_map_behaviour.h"
#include "engine/collider.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "physical/default_assets.h"
#include "physical/physical_map_settings.h"

namespace korvane_tool {
namespace {

constexpr std::string_view kBuiltInFolder = "Korvane_Resources/";

// The shortest text that reads back as the same single-precision number (0.2, not 0.200000003).
std::string Number(float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value + 0.0f).ptr;
  return std::string(digits, end);
}

std::string Triple(engine::Vector3 v) { return Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z); }

// What a template measures as: its own mesh's bounds and its 2D box shape.
struct Measure {
  std::string mesh;
  std::string size;
  std::string box2d;
  bool operator<(const Measure& o) const {
    return std::tie(mesh, size, box2d) < std::tie(o.mesh, o.size, o.box2d);
  }
};

Measure MeasureOf(const engine::ObjectTemplate& objectTemplate) {
  Measure m;
  const engine::GameObject& root = objectTemplate.root();
  const engine::MeshFilter* filter = root.GetComponent<engine::MeshFilter>();
  if (filter && filter->sharedMesh && !filter->sharedMesh->vertices.empty()) {
    const engine::Bounds b = filter->sharedMesh->bounds();
    m.mesh = "(" + Triple(b.min()) + ") to (" + Triple(b.max()) + ")";
    const engine::Vector3 s = b.size();
    m.size = Number(s.x) + " x " + Number(s.y) + " x " + Number(s.z);
  } else if (const auto* sprites = root.GetComponent<engine::SpriteRenderer>(); sprites && sprites->sprite) {
    const engine::Vector2 s = sprites->sprite->worldSize();
    m.mesh = "sprite";
    m.size = Number(s.x) + " x " + Number(s.y) + " (sprite, in its x/y plane)";
  } else {
    m.mesh = "none";
    m.size = "-";
  }
  if (const auto* box = root.GetComponent<engine::BoxCollider2D>())
    m.box2d = Number(box->size.x) + " x " + Number(box->size.y);
  else
    m.box2d = "-";
  return m;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The sizes a renderer measures from its built-in templates (or, unmeasured, is set to).
std::string RendererSizesText() {
  std::ostringstream text;
  text << "| Renderer | Interpreter | tileSize | wallHeight | columnSize | wallSize | storeySeparationHeight "
          "|\n"
       << "|---|---|---|---|---|---|---|\n";
  for (const RendererDefaultsCase& c : RendererDefaultsCases()) {
    engine::Scene scene;
    engine::GameObject& carrier = scene.CreateObject("Generator");
    FindSettingsComponent("interpreter", c.interpreter)
        ->attach(carrier, nlohmann::json{{"kind", c.interpreter}}, "");
    const SettingsComponent& renderer = *FindSettingsComponent("physicalMap", c.renderer);
    auto* behaviour = dynamic_cast<DungeonGenerator::PhysicalMapBehaviour*>(
        renderer.attach(carrier, nlohmann::json{{"kind", c.renderer}}, ""));
    if (!behaviour || !behaviour->CheckDefaults()) continue;
    behaviour->RendererSettings().MeasureSizes();
    const void* target = renderer.findOn(carrier);
    text << "| " << c.renderer << " | " << c.interpreter;
    for (const char* size : {"tileSize", "wallHeight", "columnSize", "wallSize", "storeySeparationHeight"}) {
      const SettingsField* field = renderer.Find(size);
      text << " | " << (field ? field->read(target).dump() : std::string("-"));
    }
    text << " |\n";
  }
  return text.str();
}

}  // namespace

std::string BuiltInAssetSizesText() {
  DungeonGenerator::RegisterDefaultAssets();
  std::ostringstream text;
  text << "| Folder | Templates | Mesh bounds, min to max (x, y, z) | Size (x x y x z) | 2D box |\n"
       << "|---|---|---|---|---|\n";
  // Folder -> measure -> names, in path order.
  std::map<std::string, std::map<Measure, std::vector<std::string>>> groups;
  std::vector<std::string> folders;
  std::map<std::string, std::map<std::tuple<std::string, std::string>, std::vector<std::string>>> pictures;
  std::vector<std::string> pictureFolders;
  for (const std::string& path :
       engine::Resources::PathsUnder(kBuiltInFolder.substr(0, kBuiltInFolder.size() - 1))) {
    const std::string folder = FolderOf(path);
    if (auto objectTemplate = engine::Resources::Load<engine::ObjectTemplate>(path)) {
      if (!groups.count(folder)) folders.push_back(folder);
      groups[folder][MeasureOf(*objectTemplate)].push_back(NameOf(path));
    }
    const auto addPicture = [&](const std::string& kind, const engine::Image& image,
                                const std::string& world) {
      const std::string key = "`" + folder + "` | " + kind;
      if (!pictures.count(key)) pictureFolders.push_back(key);
      pictures[key][{std::to_string(image.width) + " x " + std::to_string(image.height), world}].push_back(
          NameOf(path));
    };
    if (auto texture = engine::Resources::Load<engine::Texture>(path))
      addPicture("textures", texture->image, "-");
    if (auto sprite = engine::Resources::Load<engine::Sprite>(path); sprite && sprite->texture) {
      const engine::Vector2 s = sprite->worldSize();
      addPicture(
          "sprites", sprite->texture->image,
          Number(s.x) + " x " + Number(s.y) + " (" + Number(sprite->pixelsPerUnit) + " pixels per unit)");
    }
  }
  const auto names = [](const std::vector<std::string>& list) {
    std::string joined;
    for (const std::string& name : list) joined += (joined.empty() ? "" : ", ") + ("`" + name + "`");
    return joined;
  };
  for (const std::string& folder : folders)
    for (const auto& [measure, list] : groups[folder])
      text << "| `" << folder << "` | " << names(list) << " | " << measure.mesh << " | " << measure.size
           << " | " << measure.box2d << " |\n";
  text << "\n| Folder | Kind | Pictures | Pixels | World size |\n|---|---|---|---|---|\n";
  for (const std::string& folder : pictureFolders)
    for (const auto& [size, list] : pictures[folder])
      text << "| " << folder << " | " << list.size() << ": " << names(list) << " | " << std::get<0>(size)
           << " | " << std::get<1>(size) << " |\n";
  text << "\n" << RendererSizesText();
  return text.str();
}

}  // namespace korvane_tool
