// Collision boxes export as OMI_physics_shape boxes used by OMI_physics_body colliders and
// triggers: on the object's node when centred on it, on a child node at the box's centre
// otherwise; 2D shapes, disabled boxes and boxes without a size are left out.

#include "engine/gltf/gltf_physics_shapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/collider.h"
#include "engine/gltf/gltf_export.h"
#include "engine/kinematic_body.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/scene.h"
#include "tests/engine/gltf/glb_read_back.h"

namespace engine {
namespace {

using nlohmann::json;

// The JSON chunk of a GLB (after checking that tinygltf loads the file without a warning).
json ExportedDocument(const GameObject& root, const GltfExportOptions& options = {}) {
  std::string glb, error;
  EXPECT_TRUE(ExportGltfToMemory(root, &glb, &error, options)) << error;
  testing::ReadBackGlb(glb);
  std::uint32_t length = 0;
  std::memcpy(&length, glb.data() + 12, 4);
  return json::parse(glb.substr(20, length));
}

const json* Node(const json& document, const std::string& name) {
  for (const json& node : document["nodes"])
    if (node["name"] == name) return &node;
  return nullptr;
}

json Box(const json& document, const json& body, const char* role) {
  const int shape = body.at(role).at("shape").get<int>();
  const json& entry = document["extensions"]["OMI_physics_shape"]["shapes"].at(shape);
  EXPECT_EQ(entry["type"], "box");
  return entry["box"]["size"];
}

GameObject& Child(Scene& scene, GameObject& parent, const std::string& name) {
  GameObject& o = scene.CreateObject(name);
  o.transform().SetParent(&parent.transform(), false);
  return o;
}

TEST(GltfPhysicsShapes, BoxesGoOnTheirNodeOrOnAChildAtTheirCentre) {
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  GameObject& piece = Child(scene, root, "Piece");
  piece.transform().SetLocalPosition({2, 0, 3});
  auto& centred = piece.AddComponent<BoxCollider>();
  centred.size = {2, 1, 2};
  auto& offset = piece.AddComponent<BoxCollider>();
  offset.center = {0, 0.5f, 1};
  offset.size = {2, 1, 0.2f};
  auto& trigger = piece.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {2, 1, 2};  // the same size: the same shape
  GameObject& door = Child(scene, root, "Door");
  door.AddComponent<KinematicBody>();
  door.AddComponent<BoxCollider>().size = {0.1f, 2, 1};

  const json document = ExportedDocument(root);
  EXPECT_EQ(document["extensionsUsed"], json::array({"OMI_physics_body", "OMI_physics_shape"}));
  EXPECT_EQ(document["extensions"]["OMI_physics_shape"]["shapes"].size(), 3u);

  const json* pieceNode = Node(document, "Piece");
  ASSERT_NE(pieceNode, nullptr);
  const json& body = (*pieceNode)["extensions"]["OMI_physics_body"];
  EXPECT_EQ(Box(document, body, "collider"), json::array({2, 1, 2}));
  EXPECT_EQ(Box(document, body, "trigger"), json::array({2, 1, 2}));
  EXPECT_FALSE(body.contains("motion"));
  // The offset box: a child at its centre (z mirrored into glTF's coordinates).
  ASSERT_EQ((*pieceNode)["children"].size(), 1u);
  const json& child = document["nodes"].at((*pieceNode)["children"][0].get<std::size_t>());
  EXPECT_EQ(child["name"], "Collider1");
  EXPECT_EQ(child["translation"], json::array({0, 0.5, -1}));
  EXPECT_FALSE(child.contains("mesh"));
  EXPECT_EQ(Box(document, child["extensions"]["OMI_physics_body"], "collider"), json::array({2, 1, 0.2}));

  const json* doorNode = Node(document, "Door");
  ASSERT_NE(doorNode, nullptr);
  EXPECT_EQ((*doorNode)["extensions"]["OMI_physics_body"]["motion"]["type"], "kinematic");
  EXPECT_EQ(Box(document, (*doorNode)["extensions"]["OMI_physics_body"], "collider"),
            json::array({0.1, 2, 1}));
}

TEST(GltfPhysicsShapes, LeavesOutWhatHasNoBox) {
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  GameObject& tile = Child(scene, root, "Tile");
  tile.AddComponent<BoxCollider2D>().size = {4, 4};
  auto& disabled = tile.AddComponent<BoxCollider>();
  disabled.SetEnabled(false);
  tile.AddComponent<BoxCollider>().size = {1, 0, 1};

  const json document = ExportedDocument(root);
  EXPECT_FALSE(document.contains("extensionsUsed"));
  EXPECT_FALSE(document.contains("extensions"));
  const json* tileNode = Node(document, "Tile");
  ASSERT_NE(tileNode, nullptr);
  EXPECT_FALSE(tileNode->contains("extensions"));
  EXPECT_FALSE(tileNode->contains("children"));
}

TEST(GltfPhysicsShapes, InstancesCarryTheirSourcesBoxes) {
  Scene templates;
  GameObject& source = templates.CreateObject("Floor");
  source.AddComponent<MeshFilter>().sharedMesh = Mesh::Box({2, 1, 2});
  source.AddComponent<MeshRenderer>();
  auto& slab = source.AddComponent<BoxCollider>();
  slab.center = {0, -0.5f, 0};
  slab.size = {2, 1, 2};

  class TwoFloors : public GltfInstanceList {
   public:
    explicit TwoFloors(const GameObject& source) : source_(source) {}
    std::size_t InstanceCount(const GameObject& o) const override { return o.name() == "Root" ? 2 : 0; }
    void GetInstance(const GameObject&, std::size_t index, GltfInstance& instance,
                     GltfExtras*) const override {
      instance.source = &source_;
      instance.name = "Floor";
      instance.localPosition = {2.0f * static_cast<float>(index), 0, 0};
    }

   private:
    const GameObject& source_;
  };
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  const TwoFloors floors(source);
  GltfExportOptions options;
  options.instances = &floors;
  const json document = ExportedDocument(root, options);
  EXPECT_EQ(document["extensions"]["OMI_physics_shape"]["shapes"].size(), 1u);
  std::size_t colliders = 0;
  for (const json& node : document["nodes"]) {
    if (node["name"] != "Floor") continue;
    ASSERT_EQ(node["children"].size(), 1u);
    const json& child = document["nodes"].at(node["children"][0].get<std::size_t>());
    EXPECT_EQ(child["translation"], json::array({0, -0.5, 0}));
    ++colliders;
  }
  EXPECT_EQ(colliders, 2u);

  // One node of GPU instancing stands for many pieces: it carries no colliders.
  options.gpuInstancing = true;
  const json compact = ExportedDocument(root, options);
  EXPECT_EQ(compact["extensionsUsed"], json::array({"EXT_mesh_gpu_instancing"}));
  EXPECT_FALSE(compact.contains("extensions"));
}

}  // namespace
}  // namespace engine
