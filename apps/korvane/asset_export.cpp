#include "apps/korvane/asset_export.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/korvane/settings_schema.h"
#include "base/atomic_file_writer.h"
#include "components/physical_map_behaviour.h"
#include "engine/gltf/glb_template_import.h"
#include "engine/gltf/gltf_export.h"
#include "engine/gltf/png_encoder.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "physical/default_assets.h"
#include "physical/physical_map_settings.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::string_view kBuiltInFolder = "Korvane_Resources";

constexpr RendererDefaultsCase kExamples[] = {
    {"Meshes3D-Standard", "Meshes3D", "Standard"},
    {"Meshes3D-TileMap", "Meshes3D", "TileMap"},
    {"Sprites2D", "Sprites2D", "TileMap"},
    {"Sprites3D", "Sprites3D", "TileMap"},
    {"Templates2D", "Templates2D", "TileMap"},
    {"TemplateSections", "TemplateSections", "Section"},
    {"TemplateOrientedSections", "TemplateOrientedSections", "Section"},
};

std::string Below(const std::string& path) { return path.substr(kBuiltInFolder.size() + 1); }
std::string ExportedPath(const std::string& path) {
  return std::string(kExportedAssetsFolder) + "/" + Below(path);
}

// The built-in assets of each kind by the name the field table reads them back as, with the
// resource path the manifest registers their file under. A name two assets share is left out,
// so an example never names the wrong one.
class ExportedNames {
 public:
  void Add(AssetKind kind, const std::string& name, const std::string& exportedPath) {
    auto& names = names_[kind];
    if (ambiguous_[kind].count(name)) return;
    if (auto [at, added] = names.emplace(name, exportedPath); !added && at->second != exportedPath) {
      names.erase(at);
      ambiguous_[kind].insert(name);
    }
  }
  std::optional<std::string> Find(AssetKind kind, const Json& name) const {
    if (!name.is_string()) return std::nullopt;
    const auto names = names_.find(kind);
    if (names == names_.end()) return std::nullopt;
    const auto found = names->second.find(name.get<std::string>());
    if (found == names->second.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<AssetKind, std::map<std::string, std::string>> names_;
  std::map<AssetKind, std::set<std::string>> ambiguous_;
};

// A small dungeon with rooms and doors, both storeys, for the renderer's example.
Json ExampleSettings(const RendererDefaultsCase& example, Json physicalMap) {
  Json settings;
  settings["assets"] = "assets.json";
  settings["generator"] = Json{{"MapWidth", 8},   {"MapHeight", 6},       {"seed", 7},
                               {"useSeed", true}, {"numberOfStoreys", 1}, {"mapDimensionsType", "THREE_DEE"}};
  settings["virtualMapGenerator"] =
      Json{{"kind", "Digging"}, {"createRooms", true}, {"minRooms", 1},      {"maxRooms", 2},
           {"minRoomWidth", 2}, {"maxRoomWidth", 3},   {"minRoomHeight", 2}, {"maxRoomHeight", 3}};
  settings["interpreter"] = Json{{"kind", example.interpreter}, {"drawDoors", true}};
  settings["physicalMap"] = std::move(physicalMap);
  return settings;
}

// The renderer's lists and asset fields as its defaults fill them, naming the exported files.
Json ExamplePhysicalMap(const RendererDefaultsCase& example, const ExportedNames& names) {
  engine::Scene scene;
  engine::GameObject& carrier = scene.CreateObject("Generator");
  const std::string file = "(export)";
  FindSettingsComponent("interpreter", example.interpreter)
      ->attach(carrier, nlohmann::json{{"kind", example.interpreter}}, file);
  const SettingsComponent& renderer = *FindSettingsComponent("physicalMap", example.renderer);
  auto* behaviour = dynamic_cast<DungeonGenerator::PhysicalMapBehaviour*>(
      renderer.attach(carrier, nlohmann::json{{"kind", example.renderer}}, file));
  if (!behaviour || !behaviour->CheckDefaults())
    throw std::runtime_error(std::string("the defaults of ") + example.renderer + " could not be filled");
  // Imported templates carry no 2D box shape, which this renderer measures its sizes from.
  const bool manualSizes = std::string_view(example.renderer) == "Templates2D";
  if (manualSizes) behaviour->RendererSettings().MeasureSizes();
  const void* target = renderer.findOn(carrier);

  Json physicalMap{{"kind", example.renderer}, {"createEntranceAndExit", true}};
  for (const SettingsField& field : renderer.fields) {
    const Json value = field.read(target);
    if (field.type == FieldType::Asset) {
      if (const auto path = names.Find(field.asset, value)) physicalMap[field.name] = *path;
    } else if (field.type == FieldType::Variations && value.is_array() && !value.empty()) {
      Json records = Json::array();
      for (const Json& record : value) {
        const auto path = names.Find(field.asset, record["choice"]);
        if (!path) {
          records = nullptr;
          break;
        }
        records.push_back(Json{{"choice", *path}, {"weight", record["weight"]}});
      }
      if (!records.is_null()) physicalMap[field.name] = std::move(records);
    }
  }
  if (manualSizes) {
    physicalMap["manualTileSizes"] = true;
    for (const char* size : {"tileSize", "columnSize", "wallSize"})
      physicalMap[size] = renderer.Find(size)->read(target);
  }
  return physicalMap;
}

std::string Png(const engine::Image& image, const std::string& path) {
  std::optional<std::string> png = engine::EncodePng(image);
  if (!png) throw std::runtime_error("the picture of " + path + " cannot be encoded as PNG");
  return std::move(*png);
}

}  // namespace

std::span<const RendererDefaultsCase> RendererDefaultsCases() { return kExamples; }

AssetExportReport ExportBuiltInAssets(const fs::path& dir) {
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
    throw base::OutputFileError(dir.string() + ": exists and is not a folder");
  DungeonGenerator::RegisterDefaultAssets();

  AssetExportReport report;
  std::map<fs::path, std::string> files;  // relative path -> bytes
  Json templates = Json::object(), textures = Json::object(), sprites = Json::object();
  ExportedNames names;
  for (const std::string& path : engine::Resources::PathsUnder(kBuiltInFolder)) {
    const std::string below = Below(path);
    if (auto objectTemplate = engine::Resources::Load<engine::ObjectTemplate>(path)) {
      const std::string file = "templates/" + below + ".glb";
      std::string glb, error;
      if (!engine::ExportGltfToMemory(objectTemplate->root(), &glb, &error))
        throw std::runtime_error("the template " + path + " cannot be written as glTF: " + error);
      // Only what loads back goes into the manifest, which refuses a file it cannot use.
      std::string why;
      if (engine::ImportGlbTemplate(glb, objectTemplate->name(), &why)) {
        templates[ExportedPath(path)] = file;
        names.Add(AssetKind::ObjectTemplate, objectTemplate->name(), ExportedPath(path));
      } else {
        report.notInManifest.push_back(file + " (" + why + ")");
      }
      files[file] = std::move(glb);
      ++report.templates;
    }
    if (auto texture = engine::Resources::Load<engine::Texture>(path)) {
      const std::string file = "textures/" + below + ".png";
      files[file] = Png(texture->image, path);
      textures[ExportedPath(path)] = file;
      names.Add(AssetKind::Texture, texture->name, ExportedPath(path));
      ++report.textures;
    }
    if (auto sprite = engine::Resources::Load<engine::Sprite>(path); sprite && sprite->texture) {
      const std::string file = "sprites/" + below + ".png";
      const engine::Image& image = sprite->texture->image;
      files[file] = Png(image, path);
      const bool whole = sprite->rect.x == 0 && sprite->rect.y == 0 &&
                         sprite->rect.width == static_cast<float>(image.width) &&
                         sprite->rect.height == static_cast<float>(image.height);
      // A manifest's sprite covers its whole picture and is named after its path's last part.
      if (whole && sprite->name == path.substr(path.rfind('/') + 1)) {
        sprites[ExportedPath(path)] = Json{{"file", file}, {"pixelsPerUnit", sprite->pixelsPerUnit}};
        // The 2D sprite renderer names a user's sprite by its resource path.
        names.Add(AssetKind::Sprite, sprite->name, ExportedPath(path));
      } else {
        report.notInManifest.push_back(file + " (the sprite covers part of its picture or has another name)");
      }
      ++report.sprites;
    }
  }
  Json manifest{{"templates", std::move(templates)},
                {"textures", std::move(textures)},
                {"sprites", std::move(sprites)}};
  files["assets.json"] = manifest.dump(2) + "\n";
  for (const RendererDefaultsCase& example : kExamples) {
    const std::string file = std::string(example.file) + ".settings.json";
    files[file] = ExampleSettings(example, ExamplePhysicalMap(example, names)).dump(2) + "\n";
    report.settingsFiles.push_back(file);
  }

  for (const auto& [file, bytes] : files) {
    fs::create_directories((dir / file).parent_path(), ec);
    if (ec)
      throw base::OutputFileError((dir / file).parent_path().string() +
                                  ": cannot be created: " + ec.message());
  }
  base::OutputSet outputs;
  for (const auto& [file, bytes] : files) outputs.Write(dir / file, bytes);
  outputs.Commit();
  return report;
}

}  // namespace korvane_tool
