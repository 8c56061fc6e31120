#include "engine/gltf/gltf_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "engine/log.h"
#include "engine/mesh_components.h"
#include "engine/scene.h"
#include "engine/static_batching.h"
#include "tests/engine/gltf/glb_read_back.h"
#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

tinygltf::Model ReadBack(const std::string& glb) { return testing::ReadBackGlb(glb); }

// A failed export is recorded but does not stop the test, as ASSERT cannot be used in a function
// that returns a value. The bytes are parsed regardless, which then reports its own failure.
tinygltf::Model Export(const GameObject& root, const GltfExportOptions& options = {}) {
  std::string glb, error;
  EXPECT_TRUE(ExportGltfToMemory(root, &glb, &error, options)) << error;
  return ReadBack(glb);
}

// The position is set after parenting, so it is relative to the parent whatever the parent's own
// pose.
GameObject& AddChild(Scene& scene, GameObject& parent, const std::string& name, Vector3 localPosition) {
  GameObject& o = scene.CreateObject(name);
  o.transform().SetParent(&parent.transform(), false);
  o.transform().SetLocalPosition(localPosition);
  return o;
}

// A null material leaves the renderer without one, which the tests use to get primitives with no
// material index.
void Draw(GameObject& o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  MeshRenderer& renderer = o.AddComponent<MeshRenderer>();
  if (material) renderer.SetSharedMaterial(std::move(material));
}

// Each call makes a new object, so two calls with one colour give materials that are equal in
// content but differ in address.
std::shared_ptr<Material> Colored(Color32 color, std::string name = "Stone") {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = color;
  return m;
}

// Gives the first node of that name, or null. The pointer leads into the model, which must outlive
// it, so callers keep the exported model in a local variable.
const tinygltf::Node* FindNode(const tinygltf::Model& model, const std::string& name) {
  for (const tinygltf::Node& n : model.nodes)
    if (n.name == name) return &n;
  return nullptr;
}

// Names come in the order of the node's child indices, so comparing the result also checks sibling
// order.
std::vector<std::string> ChildNames(const tinygltf::Model& model, const tinygltf::Node& node) {
  std::vector<std::string> names;
  for (int c : node.children) names.push_back(model.nodes.at(static_cast<std::size_t>(c)).name);
  return names;
}

// Counts the positions of the first primitive. For a node without a mesh the index is -1, which
// turns into a huge size_t and makes at() throw instead of reading out of bounds.
std::size_t VertexCount(const tinygltf::Model& model, int mesh) {
  const tinygltf::Primitive& p = model.meshes.at(static_cast<std::size_t>(mesh)).primitives.at(0);
  return model.accessors.at(static_cast<std::size_t>(p.attributes.at("POSITION"))).count;
}

void ExpectTranslation(const tinygltf::Node& node, double x, double y, double z) {
  // tinygltf leaves the vector empty when the node has no translation, so the size is checked
  // before indexing. ASSERT leaves this helper only; the calling test goes on.
  ASSERT_EQ(node.translation.size(), 3u) << node.name;
  EXPECT_NEAR(node.translation[0], x, 1e-6) << node.name;
  EXPECT_NEAR(node.translation[1], y, 1e-6) << node.name;
  EXPECT_NEAR(node.translation[2], z, 1e-6) << node.name;
}

// Map with a floor and a turned wall sharing a box, a textured sign with a nested plate sharing a
// quad, and an empty marker.
class DungeonSceneTest : public ::testing::Test {
 protected:
  DungeonSceneTest() : map(scene.CreateObject("Map")) {
    texture->name = "Bricks";
    texture->image = Image(2, 2, {200, 100, 50, 255});
    // One odd pixel off the diagonal makes flipped rows, flipped columns or swapped axes visible.
    texture->image.SetPixel(1, 0, {0, 255, 0, 255});
    auto textured = std::make_shared<Material>();
    textured->name = "Brick wall";
    textured->mainTexture = texture;

    // Each mesh is handed to two objects by the same pointer, which is what the sharing test
    // relies on.
    auto box = Mesh::Box({1, 2, 1});
    auto quad = Mesh::Quad(1, 1);
    GameObject& floor = AddChild(scene, map, "Floor", {1, 0, 2});
    Draw(floor, box, Colored({255, 0, 0, 255}));
    GameObject& wall = AddChild(scene, map, "Wall", {0, 1, -3});
    wall.transform().SetLocalEulerAngles({0, 90, 0});
    // Same red as the floor, but another material object with another name, so merging has to
    // compare content.
    Draw(wall, box, Colored({255, 0, 0, 255}, "Stone copy"));
    GameObject& sign = AddChild(scene, map, "Sign", {2, 0, 5});
    Draw(sign, quad, textured);
    GameObject& plate = AddChild(scene, sign, "Plate", {0, 0.5f, 1});
    plate.transform().SetLocalScale({2, 3, 4});
    Draw(plate, quad, textured);
    AddChild(scene, map, "Marker", {0, 0, 0});
  }

  // scene must stay ahead of map, which is initialised from it. The texture has its own
  // initialiser and therefore exists before the constructor body fills it.
  Scene scene;
  GameObject& map;
  std::shared_ptr<Texture> texture = std::make_shared<Texture>();
};

TEST_F(DungeonSceneTest, WritesOneNodePerObjectWithNamesAndHierarchy) {
  const tinygltf::Model model = Export(map);
  // Map, Floor, Wall, Sign, Plate and Marker.
  ASSERT_EQ(model.nodes.size(), 6u);
  ASSERT_EQ(model.scenes.size(), 1u);
  ASSERT_EQ(model.scenes[0].nodes.size(), 1u);
  const tinygltf::Node& root = model.nodes.at(static_cast<std::size_t>(model.scenes[0].nodes[0]));
  EXPECT_EQ(root.name, "Map");
  EXPECT_EQ(ChildNames(model, root), (std::vector<std::string>{"Floor", "Wall", "Sign", "Marker"}));
  EXPECT_EQ(ChildNames(model, *FindNode(model, "Sign")), std::vector<std::string>{"Plate"});
  // -1 is tinygltf's value for an absent index: the marker keeps its node but refers to no mesh.
  EXPECT_EQ(FindNode(model, "Marker")->mesh, -1);
}

TEST_F(DungeonSceneTest, LocalPosesAreMirroredThroughTheXyPlane) {
  const tinygltf::Model model = Export(map);
  ExpectTranslation(*FindNode(model, "Floor"), 1, 0, -2);
  ExpectTranslation(*FindNode(model, "Wall"), 0, 1, 3);
  ExpectTranslation(*FindNode(model, "Sign"), 2, 0, -5);
  ExpectTranslation(*FindNode(model, "Plate"), 0, 0.5, -1);  // local to the sign
  const tinygltf::Node& wall = *FindNode(model, "Wall");
  ASSERT_EQ(wall.rotation.size(), 4u);
  EXPECT_NEAR(wall.rotation[0], 0, 1e-6);
  // The order is x, y, z, w. The wall's 90 degrees about Y turn the other way after mirroring, so
  // y is -sin 45° and w is cos 45°.
  EXPECT_NEAR(wall.rotation[1], -0.70710678, 1e-6);
  EXPECT_NEAR(wall.rotation[2], 0, 1e-6);
  EXPECT_NEAR(wall.rotation[3], 0.70710678, 1e-6);
  // Scale has no direction, so the mirror leaves it as it was.
  EXPECT_EQ(FindNode(model, "Plate")->scale, (std::vector<double>{2, 3, 4}));
}

TEST_F(DungeonSceneTest, SharedMeshesAndMaterialsAreWrittenOnce) {
  const tinygltf::Model model = Export(map);
  const tinygltf::Node& floor = *FindNode(model, "Floor");
  const tinygltf::Node& sign = *FindNode(model, "Sign");
  EXPECT_EQ(FindNode(model, "Wall")->mesh, floor.mesh);
  EXPECT_EQ(FindNode(model, "Plate")->mesh, sign.mesh);
  ASSERT_EQ(model.meshes.size(), 2u);
  // A box has 4 vertices for each of its 6 faces, so that each face has its own normals, and 6 x 2
  // triangles x 3 = 36 indices.
  EXPECT_EQ(VertexCount(model, floor.mesh), 24u);
  EXPECT_EQ(VertexCount(model, sign.mesh), 4u);
  const tinygltf::Primitive& boxPrimitive = model.meshes[static_cast<std::size_t>(floor.mesh)].primitives[0];
  EXPECT_EQ(model.accessors.at(static_cast<std::size_t>(boxPrimitive.indices)).count, 36u);
  EXPECT_EQ(boxPrimitive.attributes.count("NORMAL"), 1u);
  EXPECT_EQ(boxPrimitive.attributes.count("TEXCOORD_0"), 1u);
  // Two materials of one colour without texture are one glTF material, named after the first.
  ASSERT_EQ(model.materials.size(), 2u);
  const tinygltf::Material& stone = model.materials.at(static_cast<std::size_t>(boxPrimitive.material));
  EXPECT_EQ(stone.name, "Stone");
  EXPECT_EQ(stone.pbrMetallicRoughness.baseColorFactor, (std::vector<double>{1, 0, 0, 1}));
  EXPECT_EQ(stone.pbrMetallicRoughness.baseColorTexture.index, -1);
  // The box's vertices span its size with Z mirrored.
  const tinygltf::Accessor& positions =
      model.accessors.at(static_cast<std::size_t>(boxPrimitive.attributes.at("POSITION")));
  // Box({1, 2, 1}) reaches half its size to each side of the origin. Being symmetric, it has the
  // same bounds before and after the mirror.
  EXPECT_EQ(positions.minValues, (std::vector<double>{-0.5, -1, -0.5}));
  EXPECT_EQ(positions.maxValues, (std::vector<double>{0.5, 1, 0.5}));
}

TEST_F(DungeonSceneTest, TextureIsEmbeddedAsPng) {
  const tinygltf::Model model = Export(map);
  const tinygltf::Node& sign = *FindNode(model, "Sign");
  const tinygltf::Primitive& p = model.meshes.at(static_cast<std::size_t>(sign.mesh)).primitives.at(0);
  const tinygltf::Material& material = model.materials.at(static_cast<std::size_t>(p.material));
  EXPECT_EQ(material.name, "Brick wall");
  const int textureIndex = material.pbrMetallicRoughness.baseColorTexture.index;
  ASSERT_GE(textureIndex, 0);
  ASSERT_EQ(model.textures.size(), 1u);
  ASSERT_EQ(model.images.size(), 1u);
  const tinygltf::Image& image = model.images.at(static_cast<std::size_t>(model.textures[0].source));
  EXPECT_EQ(image.name, "Bricks");
  EXPECT_EQ(image.mimeType, "image/png");
  EXPECT_GE(image.bufferView, 0);  // inside the binary chunk, not a separate file
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  // PNG is lossless, so the decoded bytes must equal the source exactly, row order included.
  EXPECT_EQ(image.image, texture->image.rgba);
}

TEST_F(DungeonSceneTest, WritesTheFileThroughATemporaryFile) {
  const std::filesystem::path dir = korvane_test::ProcessTemporaryPath("gltf_export_write");
  std::filesystem::remove_all(dir);
  const std::string path = (dir / "dungeon.glb").string();
  std::string error;
  ASSERT_TRUE(ExportGltf(map, path, &error)) << error;

  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const tinygltf::Model model = ReadBack(bytes);
  EXPECT_EQ(model.nodes.size(), 6u);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename(), "dungeon.glb");
    ++files;
  }
  EXPECT_EQ(files, 1);
  std::filesystem::remove_all(dir);
}

TEST_F(DungeonSceneTest, AFailedExportKeepsTheOldFile) {
  const std::filesystem::path dir = korvane_test::ProcessTemporaryPath("gltf_export_keep");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / "dungeon.glb";
  std::ofstream(path) << "old";
  map.transform().GetChild(1)->SetLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  std::string error;
  EXPECT_FALSE(ExportGltf(map, path.string(), &error));
  EXPECT_NE(error.find("Wall"), std::string::npos) << error;
  std::ifstream in(path);
  std::string contents;
  in >> contents;
  EXPECT_EQ(contents, "old");
  std::filesystem::remove_all(dir);
}

TEST_F(DungeonSceneTest, UnwritablePathsAreReported) {
  const std::filesystem::path dir = korvane_test::ProcessTemporaryPath("gltf_export_unwritable");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  for (const std::string& path : {std::string(), (dir / "file" / "dungeon.glb").string()}) {
    std::string error;
    EXPECT_FALSE(ExportGltf(map, path, &error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
  std::filesystem::remove_all(dir);
}

TEST_F(DungeonSceneTest, InactiveObjectsAndDisabledRenderersDoNotDraw) {
  // An inactive object takes its children along: Sign and Plate vanish and 6 nodes become 4.
  // Disabling just the renderer keeps the Floor node and drops its mesh.
  map.transform().Find("Sign")->gameObject().SetActive(false);
  map.transform().Find("Floor")->gameObject().GetComponent<MeshRenderer>()->SetEnabled(false);
  const tinygltf::Model shown = Export(map);
  EXPECT_EQ(shown.nodes.size(), 4u);
  EXPECT_EQ(FindNode(shown, "Sign"), nullptr);
  EXPECT_EQ(FindNode(shown, "Plate"), nullptr);
  EXPECT_EQ(FindNode(shown, "Floor")->mesh, -1);
  // Sign and Plate were the sole users of the texture, so nothing may pull it into the file once
  // they are gone.
  EXPECT_TRUE(shown.textures.empty());

  GltfExportOptions all;
  all.includeInactive = true;
  const tinygltf::Model everything = Export(map, all);
  EXPECT_EQ(everything.nodes.size(), 6u);
  EXPECT_GE(FindNode(everything, "Plate")->mesh, 0);
}

TEST_F(DungeonSceneTest, MeshesAndTexturesThatCannotDrawAreLeftOutWithAWarning) {
  // Works on a copy, so the bad indices below go into a mesh of its own.
  auto broken = std::make_shared<Mesh>(*Mesh::Quad());
  broken->name = "Broken";
  // Three indices are added to keep whole triangles; 99 is the fault, as a quad has 4 vertices.
  broken->indices.push_back(99);
  broken->indices.push_back(0);
  broken->indices.push_back(1);
  auto empty = std::make_shared<Mesh>();
  empty->name = "Empty";
  auto badTexture = std::make_shared<Texture>();
  badTexture->name = "Torn";
  badTexture->image.width = 8;
  badTexture->image.height = 8;  // no pixels behind the size
  auto torn = std::make_shared<Material>();
  torn->mainTexture = badTexture;
  Draw(AddChild(scene, map, "Rubble", {}), broken, nullptr);
  Draw(AddChild(scene, map, "Nothing", {}), empty, nullptr);
  Draw(AddChild(scene, map, "Poster", {}), Mesh::Quad(), torn);

  // Has to exist before the export, whose warnings it collects.
  LogCapture log;
  const tinygltf::Model model = Export(map);
  EXPECT_EQ(FindNode(model, "Rubble")->mesh, -1);
  EXPECT_EQ(FindNode(model, "Nothing")->mesh, -1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Empty"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Torn"));
  // The poster still draws, with its colour and no texture.
  const tinygltf::Node& poster = *FindNode(model, "Poster");
  ASSERT_GE(poster.mesh, 0);
  const int material = model.meshes[static_cast<std::size_t>(poster.mesh)].primitives[0].material;
  EXPECT_EQ(
      model.materials.at(static_cast<std::size_t>(material)).pbrMetallicRoughness.baseColorTexture.index, -1);
  // The one texture is the fixture's Bricks, still used by the sign; Torn added none.
  EXPECT_EQ(model.textures.size(), 1u);
}

TEST(GltfExportTest, OneMeshFilledWithTwoMaterialsSharesItsVertexData) {
  Scene scene;
  GameObject& map = scene.CreateObject("Map");
  auto quad = Mesh::Quad();
  Draw(AddChild(scene, map, "Red", {}), quad, Colored({255, 0, 0, 255}));
  Draw(AddChild(scene, map, "Blue", {}), quad, Colored({0, 0, 255, 255}));
  Draw(AddChild(scene, map, "Plain", {}), quad, nullptr);
  const tinygltf::Model model = Export(map);
  // In glTF the material belongs to the mesh's primitive, so one quad under red, blue and no
  // material needs three meshes. They refer to the same accessors, so the vertex data is stored
  // once.
  ASSERT_EQ(model.meshes.size(), 3u);
  EXPECT_EQ(model.materials.size(), 2u);
  const auto& red = model.meshes[static_cast<std::size_t>(FindNode(model, "Red")->mesh)].primitives[0];
  const auto& blue = model.meshes[static_cast<std::size_t>(FindNode(model, "Blue")->mesh)].primitives[0];
  const auto& plain = model.meshes[static_cast<std::size_t>(FindNode(model, "Plain")->mesh)].primitives[0];
  EXPECT_NE(red.material, blue.material);
  EXPECT_EQ(plain.material, -1);
  EXPECT_EQ(red.attributes, blue.attributes);
  EXPECT_EQ(red.indices, plain.indices);
  EXPECT_EQ(model.accessors.size(), 4u);  // positions, normals, uvs, indices of the one quad
}

class StaticBatchTest : public ::testing::Test {
 protected:
  StaticBatchTest() : map(scene.CreateObject("Map")) {
    auto quad = Mesh::Quad();
    // One shared material: static batching makes one batch per material.
    auto material = Colored({10, 10, 10, 255});
    for (int i = 0; i < 3; ++i) {
      GameObject& piece = AddChild(scene, map, "Piece " + std::to_string(i), {static_cast<float>(i), 0, 1});
      // The pieces are marked static before Combine runs on their parent.
      piece.SetStatic(true);
      Draw(piece, quad, material);
    }
    batch = StaticBatching::Combine(map);
  }

  Scene scene;
  GameObject& map;
  // Set by Combine at the end of the constructor. It starts as null, so the tests assert it before
  // use.
  GameObject* batch = nullptr;
};

TEST_F(StaticBatchTest, PiecesAreExportedInsteadOfTheCombinedMesh) {
  ASSERT_NE(batch, nullptr);
  const tinygltf::Model model = Export(map);
  // Map, the three pieces and the batch object.
  ASSERT_EQ(model.nodes.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    const tinygltf::Node* piece = FindNode(model, "Piece " + std::to_string(i));
    ASSERT_NE(piece, nullptr);
    ASSERT_GE(piece->mesh, 0);
    EXPECT_EQ(VertexCount(model, piece->mesh), 4u);
    ExpectTranslation(*piece, i, 0, -1);
  }
  const tinygltf::Node* holder = FindNode(model, batch->name());
  ASSERT_NE(holder, nullptr);
  // The batch keeps its node but no mesh; otherwise the same geometry would be in the file twice,
  // once in the pieces and once combined.
  EXPECT_EQ(holder->mesh, -1);
  // The pieces share one quad and one material, so a single mesh serves all three.
  EXPECT_EQ(model.meshes.size(), 1u);
}

TEST_F(StaticBatchTest, ABatchExportedWithoutItsPiecesKeepsItsGeometry) {
  ASSERT_NE(batch, nullptr);
  const tinygltf::Model model = Export(*batch);
  ASSERT_EQ(model.nodes.size(), 1u);
  ASSERT_GE(model.nodes[0].mesh, 0);
  // With the batch as root its pieces lie outside the export, so the combined mesh is written: 3
  // quads x 4 vertices = 12.
  EXPECT_EQ(VertexCount(model, model.nodes[0].mesh), 12u);
}

TEST(GltfExportTest, AnInactiveRootGivesAnEmptyScene) {
  Scene scene;
  GameObject& map = scene.CreateObject("Map");
  Draw(map, Mesh::Box(), nullptr);
  map.SetActive(false);
  // An inactive root is no error: Export expects success, and the file still has its scene, with
  // no nodes in it.
  const tinygltf::Model model = Export(map);
  ASSERT_EQ(model.scenes.size(), 1u);
  EXPECT_TRUE(model.scenes[0].nodes.empty());
  EXPECT_TRUE(model.nodes.empty());
}

TEST(GltfExportTest, SpritesBecomeTexturedQuadsSharedByTheirTiles) {
  Scene scene;
  GameObject& map = scene.CreateObject("Map");
  auto texture = std::make_shared<Texture>();
  texture->name = "Tiles";
  texture->image = Image(4, 2, {10, 20, 30, 255});
  auto sprite = Sprite::FromTexture(texture, 2);
  sprite->name = "Floor";
  for (int i = 0; i < 3; ++i)
    AddChild(scene, map, "Tile", {static_cast<float>(i), 0, 0}).AddComponent<SpriteRenderer>().sprite =
        sprite;
  // A renderer without a sprite draws nothing.
  AddChild(scene, map, "Blank", {}).AddComponent<SpriteRenderer>();
  const tinygltf::Model model = Export(map);
  ASSERT_EQ(model.meshes.size(), 1u);
  // The tiles share a name, so the loop visits the nodes directly. Map and Blank must have no
  // mesh, and each tile must use mesh 0, the one made from the shared sprite.
  for (const tinygltf::Node& node : model.nodes)
    EXPECT_EQ(node.mesh, node.name == "Tile" ? 0 : -1) << node.name;
  const tinygltf::Primitive& quad = model.meshes[0].primitives[0];
  const tinygltf::Accessor& positions =
      model.accessors.at(static_cast<std::size_t>(quad.attributes.at("POSITION")));
  EXPECT_EQ(positions.count, 4u);
  // 4 x 2 pixels at 2 pixels per unit, about the centre.
  EXPECT_EQ(positions.minValues, (std::vector<double>{-1, -0.5, 0}));
  EXPECT_EQ(positions.maxValues, (std::vector<double>{1, 0.5, 0}));
  const tinygltf::Material& material = model.materials.at(static_cast<std::size_t>(quad.material));
  // Sprites are flat and have to be visible from behind too.
  EXPECT_TRUE(material.doubleSided);
  ASSERT_EQ(material.pbrMetallicRoughness.baseColorTexture.index, 0);
  EXPECT_EQ(model.images.at(0).width, 4);
}

TEST(GltfExportTest, NodesCarryTheExtrasTheCallerGives) {
  Scene scene;
  GameObject& map = scene.CreateObject("Map");
  AddChild(scene, map, "Piece \"one\"", {});
  AddChild(scene, map, "Plain", {});
  GltfExportOptions options;
  // Returning without adding anything leaves a node with no extras, as the check on Plain shows.
  // The quotes in the name also test that names are escaped: the node is found again by its
  // unescaped name.
  options.extrasOf = [](const GameObject& o, GltfExtras& extras) {
    if (o.name() != "Piece \"one\"") return;
    extras.Add("cellType", "Door");
    extras.Add("storey", 2);
    extras.Add("grid", std::vector<std::int64_t>{3, -1});  // any contiguous range
  };
  const tinygltf::Model model = Export(map, options);
  const tinygltf::Node& piece = *FindNode(model, "Piece \"one\"");
  ASSERT_TRUE(piece.extras.IsObject());
  EXPECT_EQ(piece.extras.Get("cellType").Get<std::string>(), "Door");
  EXPECT_EQ(piece.extras.Get("storey").GetNumberAsInt(), 2);
  // Element 1 is the second of {3, -1}; its sign must survive.
  EXPECT_EQ(piece.extras.Get("grid").Get(1).GetNumberAsInt(), -1);
  EXPECT_FALSE(FindNode(model, "Plain")->extras.IsObject());
}

TEST(GltfExportTest, NamesThatAreNotUtf8StayValidJson) {
  std::string json;
  AppendJsonString(json, "a\x01\"\xff\xc3\xa9");
  EXPECT_EQ(json, "\"a\\u0001\\\"\xef\xbf\xbd\xc3\xa9\"");
}

}  // namespace
}  // namespace engine
