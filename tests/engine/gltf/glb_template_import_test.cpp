#include "engine/gltf/glb_template_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "engine/gltf/glb_scene_writer.h"
#include "engine/gltf/png_encoder.h"
#include "engine/mesh_components.h"
#include "engine/scene.h"

namespace engine {
namespace {

// EXPECT rather than ASSERT, since ASSERT needs a function returning void. A failed write still
// returns whatever reached the stream.
std::string GlbOf(const GameObject& root) {
  std::ostringstream out;
  std::string error;
  EXPECT_TRUE(WriteGlb(root, out, &error)) << error;
  return out.str();
}

// The JSON chunk of a GLB with text replaced, chunk and file lengths fixed up.
std::string WithJson(const std::string& glb, const std::string& from, const std::string& to) {
  // A GLB starts with a 12-byte header, then the JSON chunk: its length at byte 12, its type at 16
  // and its text from 20.
  std::uint32_t jsonLength;
  std::memcpy(&jsonLength, glb.data() + 12, 4);
  std::string json = glb.substr(20, jsonLength);
  const auto at = json.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // The EXPECT above does not stop the function, and replace at npos would throw.
  if (at != std::string::npos) json.replace(at, from.size(), to);
  // Chunks must end on a 4-byte boundary and JSON is padded with spaces: 101 bytes become 104.
  json.resize((json.size() + 3) / 4 * 4, ' ');
  std::string result = glb.substr(0, 12);
  const auto length = static_cast<std::uint32_t>(json.size());
  result.append(reinterpret_cast<const char*>(&length), 4);
  result.append("JSON");
  result += json;
  // The binary chunk is copied unchanged; it begins where the old JSON ended, so the old length is
  // the one to skip.
  result += glb.substr(20 + jsonLength);
  const auto total = static_cast<std::uint32_t>(result.size());
  // Byte 8 of the header holds the length of the whole file, known once all parts are joined.
  std::memcpy(result.data() + 8, &total, 4);
  return result;
}

class GlbTemplateImportTest : public ::testing::Test {
 protected:
  GlbTemplateImportTest() : block(scene.CreateObject("Block")) {
    auto mesh = Mesh::Box({1, 2, 3});
    // Off-centre, so that the mirror between the two coordinate systems shows.
    for (Vector3& v : mesh->vertices) v = v + Vector3{0.5f, 1, 1.5f};
    // The same mesh object the block draws, not a copy, so it already includes the shift.
    original = mesh;
    block.AddComponent<MeshFilter>().sharedMesh = mesh;
    auto material = std::make_shared<Material>();
    material->name = "Moss";
    material->color = {120, 200, 90, 255};
    material->mainTexture = std::make_shared<Texture>();
    material->mainTexture->name = "moss";
    material->mainTexture->image = Image(2, 1, {10, 20, 30, 255});
    material->mainTexture->image.SetPixel(1, 0, {200, 100, 0, 255});
    block.AddComponent<MeshRenderer>().SetSharedMaterial(material);
  }

  // Declared before block, because members are initialised in this order and block refers to an
  // object the scene creates.
  Scene scene;
  GameObject& block;
  std::shared_ptr<Mesh> original;
};

TEST_F(GlbTemplateImportTest, AnExportedMeshReadsBackAsTheSameTemplate) {
  std::string error;
  const auto imported = ImportGlbTemplate(GlbOf(block), "MossBlock", &error);
  ASSERT_NE(imported, nullptr) << error;
  EXPECT_EQ(imported->name(), "MossBlock");
  const MeshFilter* filter = imported->root().GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  const Mesh& mesh = *filter->sharedMesh;
  ASSERT_EQ(mesh.vertices.size(), original->vertices.size());
  ASSERT_EQ(mesh.indices, original->indices);  // winding kept through both conversions
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    EXPECT_NEAR(mesh.vertices[i].x, original->vertices[i].x, 1e-6);
    EXPECT_NEAR(mesh.vertices[i].y, original->vertices[i].y, 1e-6);
    EXPECT_NEAR(mesh.vertices[i].z, original->vertices[i].z, 1e-6);
    EXPECT_NEAR(mesh.normals[i].z, original->normals[i].z, 1e-6);
    EXPECT_NEAR(mesh.uvs[i].y, original->uvs[i].y, 1e-6);
  }
  // The measuring renderers read these bounds: 1 x 2 x 3 from (0, 0, 0).
  EXPECT_NEAR(filter->bounds().size().y, 2.0f, 1e-6);
  EXPECT_NEAR(filter->bounds().size().z, 3.0f, 1e-6);
  const auto material = imported->root().GetComponent<MeshRenderer>()->sharedMaterial();
  ASSERT_NE(material, nullptr);
  // The colour is stored as linear factors, so equality here means the way back rounds to the very
  // same bytes.
  EXPECT_EQ(material->color, (Color32{120, 200, 90, 255}));
  ASSERT_NE(material->mainTexture, nullptr);
  EXPECT_EQ(material->mainTexture->image.width, 2);
  EXPECT_EQ(material->mainTexture->image.GetPixel(1, 0), (Color32{200, 100, 0, 255}));
}

TEST_F(GlbTemplateImportTest, ANodeTransformPlacesTheVertices) {
  // The block becomes a child node of the exported root, so its offset reaches the file as a node
  // translation and must end up in the vertices. X is used because the mirror leaves it alone.
  block.transform().SetLocalPosition({10, 0, 0});
  GameObject& parent = scene.CreateObject("Parent");
  block.transform().SetParent(&parent.transform(), false);
  std::string error;
  const auto imported = ImportGlbTemplate(GlbOf(parent), "Moved", &error);
  ASSERT_NE(imported, nullptr) << error;
  const Mesh& mesh = *imported->root().GetComponent<MeshFilter>()->sharedMesh;
  // Floats just above 10 lie about 1e-6 apart, hence the wider tolerance.
  EXPECT_NEAR(mesh.vertices[0].x, original->vertices[0].x + 10, 1e-5);
}

struct BadGlbCase {
  const char* name;
  const char* from;
  const char* to;
  const char* message;
};

class BadGlbTest : public GlbTemplateImportTest, public ::testing::WithParamInterface<BadGlbCase> {};

TEST_P(BadGlbTest, IsRefusedWithTheReason) {
  std::string error;
  const std::string glb = WithJson(GlbOf(block), GetParam().from, GetParam().to);
  EXPECT_EQ(ImportGlbTemplate(glb, "Bad", &error), nullptr);
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadGlbTest,
                         ::testing::Values(BadGlbCase{"OutsideBuffer", "\"buffers\":[{",
                                                      "\"buffers\":[{\"uri\":\"../../secret.bin\",",
                                                      "refers to the outside file \"../../secret.bin\""},
                                           BadGlbCase{"Lines", "\"mode\":4", "\"mode\":1", "only triangle"},
                                           BadGlbCase{"IndexOutOfRange", "\"indices\":3", "\"indices\":99",
                                                      "out of bounds"},
                                           BadGlbCase{"AccessorPastItsBuffer", "\"count\":24",
                                                      "\"count\":2400", "outside its buffer"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlbTemplateImportRefusalTest, BytesThatAreNotGlbAreRefused) {
  std::string error;
  EXPECT_EQ(ImportGlbTemplate("{\"asset\":{}}", "Text", &error), nullptr);
  EXPECT_NE(error.find("not a binary glTF"), std::string::npos) << error;
  // The explicit length keeps the zero bytes in the string. The header is well formed but
  // announces 0x40 = 64 bytes where 12 exist.
  EXPECT_EQ(ImportGlbTemplate(std::string("glTF\x02\0\0\0\x40\0\0\0", 12), "Short", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
