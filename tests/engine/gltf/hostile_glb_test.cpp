// The .glb template importer against hostile files made from the small valid block of the own
// assets' fixtures: every part that reaches outside what it refers to, every outside file, a node
// graph that is not a tree and meshes past the limits are refused with their reason, before
// anything is read from the parts concerned.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/gltf/glb_template_import.h"
#include "engine/mesh_components.h"
#include "tests/engine/gltf/png_bytes.h"

namespace engine {
namespace {

std::string Block() {
  std::ifstream in(std::filesystem::path(KORVANE_TEST_DATA_DIR) / "own_assets" / "block.glb",
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Json(const std::string& glb) {
  std::uint32_t length;
  std::memcpy(&length, glb.data() + 12, 4);
  return glb.substr(20, length);
}

std::string Binary(const std::string& glb) {
  std::uint32_t jsonLength, binLength;
  std::memcpy(&jsonLength, glb.data() + 12, 4);
  std::memcpy(&binLength, glb.data() + 20 + jsonLength, 4);
  return glb.substr(28 + jsonLength, binLength);
}

std::string Le32(std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// A GLB of these chunks, padded as the format wants.
std::string Glb(std::string json, std::string binary) {
  json.resize((json.size() + 3) / 4 * 4, ' ');
  binary.resize((binary.size() + 3) / 4 * 4, '\0');
  std::string body = Le32(static_cast<std::uint32_t>(json.size())) + "JSON" + json;
  if (!binary.empty())
    body += Le32(static_cast<std::uint32_t>(binary.size())) + std::string("BIN\0", 4) + binary;
  return "glTF" + Le32(2) + Le32(static_cast<std::uint32_t>(12 + body.size())) + body;
}

// The block with the first occurrence of from in its JSON replaced.
std::string Edited(const std::string& from, const std::string& to) {
  const std::string glb = Block();
  std::string json = Json(glb);
  const auto at = json.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) json.replace(at, from.size(), to);
  return Glb(json, Binary(glb));
}

struct HostileGlb {
  const char* name;
  std::string bytes;
  const char* message;
};

const char* kImageView = R"({"buffer":0,"byteOffset":840,"byteLength":93})";
const char* kBuffer = R"("buffers":[{"byteLength":936}])";
const char* kImage = R"({"name":"moss","bufferView":4,"mimeType":"image/png"})";
const char* kFirstAccessor = R"({"bufferView":0,"componentType":5126,"count":24,)";
const char* kNodes = R"("nodes":[{"name":"Block","mesh":0}])";

std::vector<HostileGlb> HostileGlbs() {
  std::string doubling = R"("nodes":[)";
  for (int i = 0; i < 64; ++i)
    doubling += std::string(i ? "," : "") + R"({"mesh":0,"children":[)" + std::to_string(i + 1) + "," +
                std::to_string(i + 1) + "]}";
  doubling += R"(,{"mesh":0}])";
  const std::string block = Block();
  // The binary chunk claims 8 bytes more than the file holds after its header.
  std::string longBin = block;
  std::uint32_t jsonLength, binLength;
  std::memcpy(&jsonLength, block.data() + 12, 4);
  std::memcpy(&binLength, block.data() + 20 + jsonLength, 4);
  binLength += 8;
  std::memcpy(longBin.data() + 20 + jsonLength, &binLength, 4);
  return {
      {"ImageViewPastItsBuffer", Edited(kImageView, R"({"buffer":0,"byteOffset":1000000,"byteLength":93})"),
       "buffer view 4 (93 bytes from 1000000) reaches outside its buffer of 936 bytes"},
      {"ImageViewLongerThanItsBuffer", Edited(kImageView, R"({"buffer":0,"byteOffset":840,"byteLength":97})"),
       "buffer view 4 (97 bytes from 840) reaches outside"},
      {"ViewOffsetNear2To64",
       Edited(kImageView, R"({"buffer":0,"byteOffset":18446744073709551615,"byteLength":93})"),
       "reaches outside its buffer"},
      {"BufferOfOneByte", Edited(kBuffer, R"("buffers":[{"byteLength":1}])"), "byteLength of 1 is too small"},
      {"BufferOfNoBytes", Edited(kBuffer, R"("buffers":[{"byteLength":0}])"), "byteLength of 0 is too small"},
      {"BufferPastTheBinaryChunk", Edited(kBuffer, R"("buffers":[{"byteLength":4000}])"),
       "more than the 936 bytes of the file's binary chunk"},
      {"AccessorOffsetOf2To64Less1",
       Edited(kFirstAccessor,
              R"({"bufferView":0,"byteOffset":18446744073709551615,"componentType":5126,"count":24,)"),
       "accessor 0 (24 elements of 12 bytes from 18446744073709551615) reaches outside"},
      {"AccessorCountWraps",
       Edited(kFirstAccessor, R"({"bufferView":0,"componentType":5126,"count":1537228672809129302,)"),
       "accessor 0 (1537228672809129302 elements"},
      {"AccessorNegativeOffset",
       Edited(kFirstAccessor, R"({"bufferView":0,"byteOffset":-4,"componentType":5126,"count":24,)"),
       "accessor 0's byteOffset is not a whole number"},
      {"ImageOutsideNextToIt", Edited(kImage, R"({"name":"moss","uri":"moss.png"})"),
       "image 0 refers to the outside file \"moss.png\""},
      {"ImageOutsideAbsolute", Edited(kImage, R"({"name":"moss","uri":"/etc/passwd"})"),
       "refers to the outside file \"/etc/passwd\""},
      {"ImageOutsideFileUri", Edited(kImage, R"({"name":"moss","uri":"file:///etc/passwd"})"),
       "refers to the outside file \"file:///etc/passwd\""},
      // The file's text is quoted escaped and cut.
      {"ImageOutsideWithAControlCharacter", Edited(kImage, R"({"name":"moss","uri":"x\u001b[2J.png"})"),
       R"(refers to the outside file "x\u001b[2J.png")"},
      {"ImageOutsideOfALongName",
       Edited(kImage, R"({"name":"moss","uri":")" + std::string(300, 'u') + R"("})"),
       R"(uuu"... (300 bytes in all))"},
      {"BufferOutside", Edited(kBuffer, R"("buffers":[{"uri":"block.bin","byteLength":936}])"),
       "buffer 0 refers to the outside file \"block.bin\""},
      {"SecondBinaryBuffer", Edited(kBuffer, R"("buffers":[{"byteLength":936},{"byteLength":936}])"),
       "only buffer 0 is the file's binary chunk"},
      {"NodeReachedTwice", Edited(kNodes, R"("nodes":[{"mesh":0,"children":[1,1]},{"mesh":0}])"),
       "node 1 is reached twice; the nodes must form a tree"},
      {"NodeLoop", Edited(kNodes, R"("nodes":[{"mesh":0,"children":[0]}])"), "node 0 is reached twice"},
      {"SharedNodeGraphOf2To64Walks", Edited(kNodes, doubling), "node 64 is reached twice"},
      {"BinaryChunkPastTheEnd", longBin, "its binary chunk is damaged or reaches past the end"},
      {"HeaderLongerThanTheFile", block.substr(0, block.size() - 8), "the file header gives 2132 bytes"},
      {"JsonNotAnObject", Glb("[1,2]", ""), "not a JSON object"},
  };
}

class HostileGlbTest : public ::testing::TestWithParam<HostileGlb> {};

TEST_P(HostileGlbTest, IsRefusedWithItsReason) {
  std::string error;
  EXPECT_EQ(ImportGlbTemplate(GetParam().bytes, "Hostile", &error), nullptr);
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileGlbTest, ::testing::ValuesIn(HostileGlbs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileGlbImportTest, TheBlockItselfIsImported) {
  std::string error;
  EXPECT_NE(ImportGlbTemplate(Block(), "Block", &error), nullptr) << error;
  EXPECT_NE(ImportGlbTemplate(Edited(kImageView, kImageView), "Same", &error), nullptr) << error;
}

TEST(HostileGlbImportTest, TheFuzzSeedTriangleIsImported) {
  // A triangle in a child node, its buffer a data: URI, without indices or material.
  std::ifstream in(
      std::filesystem::path(KORVANE_TEST_DATA_DIR) / ".." / "fuzz" / "seeds" / "triangle-data-uri.glb",
      std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  const auto imported = ImportGlbTemplate(bytes.str(), "Triangle", &error);
  ASSERT_NE(imported, nullptr) << error;
  const Mesh& mesh = *imported->root().GetComponent<MeshFilter>()->sharedMesh;
  ASSERT_EQ(mesh.vertices.size(), 3u);
  // Scaled by 2 in the child, moved by (1, 2, 3) in its parent, mirrored in z.
  EXPECT_FLOAT_EQ(mesh.vertices[1].x, 3.0f);
  EXPECT_FLOAT_EQ(mesh.vertices[2].y, 4.0f);
  EXPECT_FLOAT_EQ(mesh.vertices[0].z, -3.0f);
}

TEST(HostileGlbImportTest, IndicesCountAgainstTheLimitAcrossPrimitives) {
  // Two nodes whose primitives name one accessor of 1,600,002 byte indices: each alone is within
  // the limit, both together are not.
  const std::string glb = Block();
  std::string json = Json(glb);
  std::string binary = Binary(glb);
  const std::size_t count = 1600002;
  json.replace(json.find(kNodes), std::strlen(kNodes), R"("nodes":[{"mesh":0,"children":[1]},{"mesh":0}])");
  json.replace(json.find(R"("indices":3)"), 11, R"("indices":4)");
  json.replace(json.find(R"({"buffer":0,"byteOffset":840,"byteLength":93})"), 45,
               R"({"buffer":0,"byteOffset":840,"byteLength":93},{"buffer":0,"byteOffset":936,"byteLength":)" +
                   std::to_string(count) + "}");
  json.replace(json.find(R"("type":"SCALAR"})"), 16,
               R"("type":"SCALAR"},{"bufferView":5,"componentType":5121,"count":)" + std::to_string(count) +
                   R"(,"type":"SCALAR"})");
  json.replace(json.find(kBuffer), std::strlen(kBuffer),
               R"("buffers":[{"byteLength":)" + std::to_string(936 + count) + "}]");
  binary.append(count, '\0');
  std::string error;
  EXPECT_EQ(ImportGlbTemplate(Glb(json, binary), "Many", &error), nullptr);
  EXPECT_NE(error.find("more than 3145728 indices"), std::string::npos) << error;
}

TEST(HostileGlbImportTest, TheMeshAndItsPictureAreTakenFromTheBudget) {
  std::string error;
  DecodeBudget budget(std::uint64_t{1} << 20);
  ASSERT_NE(ImportGlbTemplate(Block(), "Block", &error, &budget), nullptr) << error;
  // 24 vertices of 32 bytes, 36 indices of 4 bytes, the 8 x 8 picture's 256 bytes.
  EXPECT_EQ(budget.used(), 24u * 32 + 36 * 4 + 8 * 8 * 4);

  DecodeBudget tight(800);
  EXPECT_EQ(ImportGlbTemplate(Block(), "Block", &error, &tight), nullptr);
  EXPECT_NE(error.find("budget for decoded assets"), std::string::npos) << error;
  EXPECT_TRUE(tight.refused());
}

TEST(HostileGlbImportTest, ADamagedEmbeddedPictureIsRefusedWithItsReason) {
  // The image view now holds a PNG whose one chunk claims 4 GiB.
  const std::string glb = Block();
  std::string binary = Binary(glb);
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\xff\xff\xff\xffIHDR", 8);
  binary.replace(840, png.size(), png);
  std::string error;
  EXPECT_EQ(ImportGlbTemplate(Glb(Json(glb), binary), "Damaged", &error), nullptr);
  EXPECT_NE(error.find("damaged PNG: a chunk of 4294967295 bytes"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
