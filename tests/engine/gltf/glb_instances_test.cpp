/*
 * Checks that exporting template instances gives the same file, byte for byte, as exporting real
 * clones of those templates. The fixture takes one list of placements down two paths: it clones
 * them into a scene, or hands them to the exporter through an instance list. Both paths must apply
 * the same pose, sprite, texture, material name and extras, or the comparison fails. Further tests
 * count shared meshes and materials, and cover missing or inactive sources and a pose that is not
 * finite.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "engine/gltf/gltf_export.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/engine/gltf/glb_read_back.h"

namespace engine {
namespace {

tinygltf::Model ReadBack(const std::string& glb) { return testing::ReadBackGlb(glb); }

// A failed export fails the test with its reason but still returns, so callers may get an empty or
// partial string.
std::string Glb(const GameObject& root, const GltfExportOptions& options) {
  std::string glb, error;
  EXPECT_TRUE(ExportGltfToMemory(root, &glb, &error, options)) << error;
  return glb;
}

// A 2 by 2 image of a single colour. Each caller passes a different colour, so no two textures
// hold the same pixels.
std::shared_ptr<Texture> MakeTexture(const std::string& name, Color32 color) {
  auto texture = std::make_shared<Texture>();
  texture->name = name;
  texture->image = Image(2, 2, color);
  return texture;
}

std::shared_ptr<Material> MakeMaterial(const std::string& name, Color32 color,
                                       std::shared_ptr<Texture> texture) {
  auto material = std::make_shared<Material>();
  material->name = name;
  material->color = color;
  material->mainTexture = std::move(texture);
  return material;
}

// One piece as a renderer would place it: an instance of a template at a local pose, with an
// optional sprite or texture of its own and the storey it carries in its extras.
struct Placement {
  const ObjectTemplate* objectTemplate = nullptr;
  std::string name;
  Vector3 position;
  std::optional<Vector3> euler;
  // Has three states: unset keeps the template's sprite, a pointer replaces it, and a null pointer
  // inside the optional takes the sprite away. The texture below works the same way.
  std::optional<std::shared_ptr<Sprite>> sprite;
  std::optional<std::shared_ptr<Texture>> texture;
  // Read only when texture is set; empty keeps the name of the template's material.
  std::string materialName;
  int storey = 0;
};

Placement At(const ObjectTemplate* objectTemplate, std::string name, Vector3 position) {
  Placement p;
  p.objectTemplate = objectTemplate;
  p.name = std::move(name);
  p.position = position;
  return p;
}

// The placements of each holder object, handed to the writer as instances.
class PlacementList : public GltfInstanceList {
 public:
  std::map<const GameObject*, std::vector<Placement>> placements;

  std::size_t InstanceCount(const GameObject& object) const override {
    // The exporter asks about objects that have no placements too, so a missing entry counts as 0.
    const auto found = placements.find(&object);
    return found == placements.end() ? 0 : found->second.size();
  }
  void GetInstance(const GameObject& object, std::size_t index, GltfInstance& instance,
                   GltfExtras* extras) const override {
    const Placement& p = placements.at(&object).at(index);
    // A placement without a template gives a null source, which the exporter is expected to leave
    // out. The scale below is therefore read only when there is a source.
    instance.source = p.objectTemplate ? &p.objectTemplate->root() : nullptr;
    instance.name = p.name;
    instance.localPosition = p.position;
    // When unset, the instance keeps its default rotation; the clones get the identity in that
    // case.
    if (p.euler) instance.localRotation = Quaternion::Euler(*p.euler);
    if (instance.source) instance.localScale = instance.source->transform().localScale();
    if (p.sprite) {
      // The flag is separate from the pointer because null is a valid override, meaning no sprite.
      // The raw pointer is borrowed from the placement, which must live until the export ends.
      instance.overridesSprite = true;
      instance.sprite = p.sprite->get();
    }
    if (p.texture) {
      instance.overridesMainTexture = true;
      instance.mainTexture = p.texture->get();
      instance.materialName = p.materialName;
    }
    // Must use the same key and value as the extras callback gives for a clone, or the two files
    // differ.
    if (extras) extras->Add("storey", p.storey);
  }
};

// Two templates (a textured block with a cap and an inactive part, a sprite tile) placed in two
// holders of a map, once as clones in the scene and once as instances.
class GlbInstancesTest : public ::testing::Test {
 protected:
  GlbInstancesTest() {
    GameObject& root = block->root();
    // The uneven scale must reach both builds: a clone keeps it from its template, and an instance
    // copies it in GetInstance.
    root.transform().SetLocalScale({1, 2, 1});
    root.AddComponent<MeshFilter>().sharedMesh = Mesh::Box({1, 1, 1});
    root.AddComponent<MeshRenderer>().SetSharedMaterial(stone);
    GameObject& cap = block->CreateChild(root, "Cap");
    cap.transform().SetLocalPosition({0, 1, 0});
    cap.AddComponent<MeshFilter>().sharedMesh = Mesh::Quad(1, 1);
    cap.AddComponent<MeshRenderer>().SetSharedMaterial(stone);
    GameObject& hidden = block->CreateChild(root, "Hidden");
    // Left out of a normal export, so a block counts as two nodes, unless includeInactive is set.
    hidden.SetActive(false);
    hidden.AddComponent<MeshFilter>().sharedMesh = Mesh::Quad(2, 2);
    hidden.AddComponent<MeshRenderer>().SetSharedMaterial(stone);

    SpriteRenderer& renderer = tile->root().AddComponent<SpriteRenderer>();
    // Members are initialized before the constructor body, so the sprite already exists. Naming it
    // afterwards still works, as the renderer shares the same object.
    renderer.sprite = grassSprite;
    renderer.color = {200, 200, 255, 255};
    grassSprite->name = "Grass";
    sandSprite->name = "Sand";
  }

  // The extras of the scene build: each clone's storey, and a mark on every cap.
  GltfExportOptions Options() {
    GltfExportOptions options;
    // The callback looks clones up at export time, so they must be registered before that.
    // Template objects are not in the map; instances get their storey from the list instead. The
    // cap is matched by name, which fits a clone's cap and the template's own alike.
    options.extrasOf = [this](const GameObject& o, GltfExtras& extras) {
      if (const auto found = cloneStoreys_.find(&o); found != cloneStoreys_.end())
        extras.Add("storey", found->second);
      if (o.name() == "Cap") extras.Add("part", "cap");
    };
    return options;
  }

  // The placements as scene objects, as a renderer would build them.
  void Clone(Scene& scene, GameObject& holder, const std::vector<Placement>& placements) {
    // Every step here has its counterpart in PlacementList::GetInstance, so a new placement field
    // has to be handled in both. The template must not be null on this path.
    for (const Placement& p : placements) {
      GameObject& clone = scene.Instantiate(*p.objectTemplate, std::nullopt, Quaternion::Identity());
      clone.SetName(p.name);
      clone.transform().SetParent(&holder.transform(), false);
      clone.transform().SetLocalPosition(p.position);
      if (p.euler) clone.transform().SetLocalEulerAngles(*p.euler);
      if (p.sprite) clone.GetComponent<SpriteRenderer>()->sprite = *p.sprite;
      if (p.texture) {
        MeshRenderer& renderer = *clone.GetComponent<MeshRenderer>();
        // Works on a copy, because the clones share the template's material and changing it would
        // recolour all of them.
        auto material = renderer.sharedMaterial()->Copy();
        material->mainTexture = *p.texture;
        if (!p.materialName.empty()) material->name = p.materialName;
        renderer.SetSharedMaterial(material);
      }
      // Keyed by address. This stays unambiguous because scenes_ keeps every built scene alive, so
      // a later object cannot take over an old clone's address.
      cloneStoreys_[&clone] = p.storey;
    }
  }

  // Map, with the first placements (then "Static" with the others, then "Marker" under it).
  std::string SceneBuild(const std::vector<Placement>& onMap, const std::vector<Placement>& onStatic) {
    Scene& scene = *(scenes_.emplace_back(std::make_unique<Scene>()));
    GameObject& map = scene.CreateObject("Map");
    // Order of creation matters: these clones come before Static among the map's children, and
    // those below come before the marker. The exporter writes instances ahead of real children,
    // and the files match only if the clones stand in the same order.
    Clone(scene, map, onMap);
    GameObject& statics = scene.CreateObject("Static");
    statics.transform().SetParent(&map.transform(), false);
    statics.transform().SetLocalPosition({0, 0, 1});
    Clone(scene, statics, onStatic);
    GameObject& marker = scene.CreateObject("Marker");
    marker.transform().SetParent(&statics.transform(), false);
    marker.transform().SetLocalPosition({3, 0, 0});
    return Glb(map, Options());
  }
  // Takes the options by value, since it sets the instance list on its own copy. The holders are
  // the same as in SceneBuild, but the placements never become scene objects.
  std::string InstanceBuild(const std::vector<Placement>& onMap, const std::vector<Placement>& onStatic,
                            GltfExportOptions options) {
    Scene& scene = *(scenes_.emplace_back(std::make_unique<Scene>()));
    GameObject& map = scene.CreateObject("Map");
    GameObject& statics = scene.CreateObject("Static");
    statics.transform().SetParent(&map.transform(), false);
    statics.transform().SetLocalPosition({0, 0, 1});
    GameObject& marker = scene.CreateObject("Marker");
    marker.transform().SetParent(&statics.transform(), false);
    marker.transform().SetLocalPosition({3, 0, 0});
    // Entries from earlier builds stay in the map but do no harm, as their holders are still alive
    // under other addresses.
    list_.placements[&map] = onMap;
    list_.placements[&statics] = onStatic;
    options.instances = &list_;
    return Glb(map, options);
  }

  std::shared_ptr<Texture> bricks = MakeTexture("Bricks", {200, 100, 50, 255});
  std::shared_ptr<Texture> moss = MakeTexture("Moss", {20, 160, 40, 255});
  std::shared_ptr<Texture> slate = MakeTexture("Slate", {90, 90, 110, 255});
  std::shared_ptr<Material> stone = MakeMaterial("Stone", {180, 170, 160, 255}, bricks);
  std::shared_ptr<ObjectTemplate> block = ObjectTemplate::Create("Block");
  std::shared_ptr<ObjectTemplate> tile = ObjectTemplate::Create("Tile");
  std::shared_ptr<Sprite> grassSprite = Sprite::FromTexture(MakeTexture("GrassTiles", {0, 200, 0, 255}), 2);
  std::shared_ptr<Sprite> sandSprite = Sprite::FromTexture(MakeTexture("SandTiles", {230, 210, 120, 255}), 2);
  PlacementList list_;

 private:
  // Owns the scenes until the fixture goes, which keeps the object addresses used as map keys
  // valid.
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::map<const GameObject*, int> cloneStoreys_;
};

TEST_F(GlbInstancesTest, InstancesWriteTheSameFileAsClonesOfTheirTemplates) {
  std::vector<Placement> onMap{At(block.get(), "Pillar", {1, 0, 0})};
  onMap[0].euler = Vector3{0, 90, 0};
  onMap[0].storey = 3;
  std::vector<Placement> onStatic;
  // Even numbers are blocks and odd ones sprite tiles, six of each.
  for (int i = 0; i < 12; ++i) {
    Placement p;
    p.position = {static_cast<float>(i) * 1.5f, 0.25f, -static_cast<float>(i)};
    p.storey = i % 3;
    if (i % 2 == 0) {
      p.objectTemplate = block.get();
      p.name = "Wall_" + std::to_string(i);
      // Numbers 0, 4 and 8 turn by 0, 90 and 180 degrees; the other blocks leave the rotation
      // unset.
      if (i % 4 == 0) p.euler = Vector3{0, 90.0f * static_cast<float>(i / 4), 0};
      // Copies of the material with another texture (or none), named after their kind.
      if (i % 6 == 2) p.texture = moss;
      // Numbers 4 and 10 ask for no texture, whereas 2 and 8 get moss; 0 and 6 keep the template's
      // material.
      if (i % 6 == 4) p.texture = std::shared_ptr<Texture>();
      // Tests whether the optional is set, so it also holds for the null texture. Number 8 leaves
      // the name empty, and its copy stays "Stone".
      if (p.texture) p.materialName = i == 8 ? "" : "Wall_Material";
    } else {
      p.objectTemplate = tile.get();
      p.name = "Floor";
      p.euler = Vector3{90, 0, 0};
      // Numbers 3 and 9 show sand, 7 shows no sprite, and 1, 5 and 11 keep the template's grass.
      if (i % 3 == 0) p.sprite = sandSprite;
      if (i == 7) p.sprite = std::shared_ptr<Sprite>();
    }
    onStatic.push_back(p);
  }
  const std::string scene = SceneBuild(onMap, onStatic);
  const std::string instances = InstanceBuild(onMap, onStatic, Options());
  // Compares whole files, so the order of nodes, accessors, materials and extras must agree as
  // well as the contents.
  EXPECT_EQ(instances, scene);
  // The placements above cover what the comparison is about.
  const tinygltf::Model model = ReadBack(instances);
  // Map, Pillar, Static, the Pillar's cap, the placements and the marker, the six blocks' caps.
  ASSERT_EQ(model.nodes.size(), 3u + 1 + 12 + 1 + 6);
  // Nodes are numbered level by level: the map is 0, its children 1 and 2, the pillar's cap 3, the
  // twelve placements 4 to 15, the marker 16 and the six caps 17 to 22.
  EXPECT_EQ(model.nodes[1].name, "Pillar");
  EXPECT_EQ(model.nodes[1].extras.Get("storey").GetNumberAsInt(), 3);
  EXPECT_EQ(model.nodes[2].name, "Static");
  // Twelve placements and the marker.
  EXPECT_EQ(model.nodes[2].children.size(), 13u);
  EXPECT_EQ(model.nodes[3].name, "Cap");
  EXPECT_EQ(model.nodes[3].extras.Get("part").Get<std::string>(), "cap");
  EXPECT_EQ(model.nodes[16].name, "Marker");
  // Slate is in the fixture but no placement here uses it, so it must not be written.
  EXPECT_EQ(model.images.size(), 4u);  // bricks, moss and the two sprites' textures
}

TEST_F(GlbInstancesTest, ManyInstancesShareOneMeshPerTemplateAndMaterial) {
  std::vector<Placement> onStatic;
  // A third of the walls keep the template's texture, a third get moss and a third slate: 200
  // each.
  for (int i = 0; i < 600; ++i) {
    Placement p = At(block.get(), "Wall", {static_cast<float>(i), 0, 0});
    if (i % 3 == 1) p.texture = moss;
    if (i % 3 == 2) p.texture = slate;
    // Also set on the walls without a texture, where it has no effect; their material must stay
    // "Stone".
    p.materialName = "Wall_Material";
    onStatic.push_back(p);
    onStatic.push_back(At(tile.get(), "Floor", {static_cast<float>(i), 0, 1}));
  }
  const tinygltf::Model model = ReadBack(InstanceBuild({}, onStatic, {}));
  // The box with the template's material and with two copies; the cap's quad; the tile's quad.
  ASSERT_EQ(model.meshes.size(), 5u);
  // Stone (box and cap), its copies with moss and with slate, the sprite's.
  ASSERT_EQ(model.materials.size(), 4u);
  // Counts nodes by name and mesh index. Walls split over three meshes, one per material, while
  // Cap and Floor use one each, which gives the five keys.
  std::map<std::pair<std::string, int>, int> nodesPerMesh;
  for (const tinygltf::Node& node : model.nodes)
    if (node.mesh >= 0) ++nodesPerMesh[{node.name, node.mesh}];
  EXPECT_EQ(nodesPerMesh.size(), 5u);
  for (const auto& [key, count] : nodesPerMesh)
    EXPECT_EQ(count, key.first == "Wall" ? 200 : 600) << key.first;
  // A copy keeps the template material's colour and gets its own name and texture.
  EXPECT_EQ(model.materials[0].name, "Stone");
  std::set<int> copiedTextures;
  for (const tinygltf::Material& m : model.materials) {
    if (m.name != "Wall_Material") continue;
    // Collects texture indices from the copies. Two different ones, neither equal to Stone's, show
    // that moss and slate each have a material of their own.
    copiedTextures.insert(m.pbrMetallicRoughness.baseColorTexture.index);
    EXPECT_EQ(m.pbrMetallicRoughness.baseColorFactor,
              model.materials[0].pbrMetallicRoughness.baseColorFactor);
  }
  EXPECT_EQ(copiedTextures.size(), 2u);
  EXPECT_EQ(copiedTextures.count(model.materials[0].pbrMetallicRoughness.baseColorTexture.index), 0u);
  // Vertex data is written once per engine mesh: box, cap quad, sprite quad.
  std::set<int> positions;
  // A glTF mesh is tied to its material, so the box needs three meshes, but these must point to
  // the same POSITION accessor. Five meshes thus give three distinct indices.
  for (const tinygltf::Mesh& mesh : model.meshes)
    positions.insert(mesh.primitives.at(0).attributes.at("POSITION"));
  EXPECT_EQ(positions.size(), 3u);
}

TEST_F(GlbInstancesTest, InstancesOfMissingOrInactiveSourcesAreLeftOut) {
  auto dormant = ObjectTemplate::Create("Dormant");
  dormant->root().SetActive(false);
  // One source is null, one has an inactive root, and the last is a normal block that must still
  // be written.
  const std::vector<Placement> onStatic{At(nullptr, "Nothing", {}), At(dormant.get(), "Asleep", {}),
                                        At(block.get(), "Wall", {1, 0, 0})};
  const tinygltf::Model model = ReadBack(InstanceBuild({}, onStatic, {}));
  std::vector<std::string> names;
  for (const tinygltf::Node& node : model.nodes) names.push_back(node.name);
  // The cap comes last because the level with the wall and the marker is written first.
  EXPECT_EQ(names, (std::vector<std::string>{"Map", "Static", "Wall", "Marker", "Cap"}));
  GltfExportOptions everything;
  everything.includeInactive = true;
  const tinygltf::Model all = ReadBack(InstanceBuild({}, onStatic, everything));
  names.clear();
  for (const tinygltf::Node& node : all.nodes) names.push_back(node.name);
  // Asking for inactive objects brings back the dormant template and the block's hidden part, but
  // a null source still yields no node.
  EXPECT_EQ(names, (std::vector<std::string>{"Map", "Static", "Asleep", "Wall", "Marker", "Cap", "Hidden"}));
}

TEST_F(GlbInstancesTest, AnInstancePoseThatIsNotFiniteFailsNamingIt) {
  const std::vector<Placement> onStatic{
      At(block.get(), "Broken", {std::numeric_limits<float>::quiet_NaN(), 0, 0})};
  // Calls the exporter directly, because the Glb helper would count the expected failure as a test
  // failure.
  Scene scene;
  GameObject& map = scene.CreateObject("Map");
  list_.placements[&map] = onStatic;
  GltfExportOptions options;
  options.instances = &list_;
  std::string glb, error;
  EXPECT_FALSE(ExportGltfToMemory(map, &glb, &error, options));
  // The message must quote the instance's own name, not that of its template, so that the bad
  // placement can be found.
  EXPECT_NE(error.find("\"Broken\" is not finite"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
