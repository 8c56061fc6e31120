#include "apps/korvane/built_glb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "apps/korvane/built_piece_extras.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "engine/gltf/gltf_export.h"
#include "tests/tool/built_glb_support.h"

namespace korvane_tool {
namespace {

using nlohmann::json;

using glb_test::GlbChunks;

std::string SettingsText(const std::string& interpreter, const std::string& renderer) {
  return glb_test::BuiltGlbSettingsText(interpreter, renderer);
}
GlbChunks Split(const std::string& glb) { return glb_test::SplitGlb(glb); }

// The dungeon of the settings built with records and written from them, and built as scene
// objects and written from the scene.
std::pair<std::string, std::string> RecordAndSceneGlb(const std::string& text, std::size_t* pieces) {
  std::string records, scene;
  {
    ToolSettings settings = ParseSettings(text, "built_glb.json");
    RunDriverGeneration(
        settings, nullptr,
        [&](const BuiltMap& built, const VirtualGenerationResult&) {
          *pieces = built.pieces.size();
          std::ostringstream out;
          std::string error;
          EXPECT_TRUE(WriteBuiltGlb(built, out, &error)) << error;
          records = out.str();
        },
        PieceOutput::Records);
  }
  {
    ToolSettings settings = ParseSettings(text, "built_glb.json");
    RunDriverGeneration(
        settings, nullptr,
        [&](const BuiltMap& built, const VirtualGenerationResult&) {
          const engine::GltfExportOptions options = BuiltMapExportOptions(built.map);
          std::ostringstream out;
          std::string error;
          EXPECT_TRUE(engine::ExportGltfToStream(*built.map.rootMapGo, out, &error, options)) << error;
          scene = out.str();
        },
        PieceOutput::SceneObjects);
  }
  return {records, scene};
}

class BuiltGlbTest : public ::testing::TestWithParam<glb_test::RendererCase> {};

TEST_P(BuiltGlbTest, TheRecordsWriteTheFileTheSceneObjectsWrite) {
  std::size_t pieces = 0;
  const auto [records, scene] = RecordAndSceneGlb(SettingsText(GetParam().first, GetParam().second), &pieces);
  // Guards against a nearly empty map, for which the comparisons below would prove little.
  ASSERT_GT(pieces, 20u);
  const GlbChunks fromRecords = Split(records);
  const GlbChunks fromScene = Split(scene);
  // On failure the message is a JSON patch that leads from the scene's document to the records'
  // one.
  EXPECT_EQ(fromRecords.document, fromScene.document) << json::diff(fromScene.document, fromRecords.document);
  // Compared inside EXPECT_TRUE so that a failure does not print the binary data.
  EXPECT_TRUE(fromRecords.binary == fromScene.binary);
  EXPECT_EQ(records.size(), scene.size());

  // Every piece is a node with its extras, and the pieces share a few meshes.
  const json& nodes = fromRecords.document["nodes"];
  std::size_t withExtras = 0;
  // Counts how many nodes use each mesh index. Nodes without a mesh are left out.
  std::map<std::int64_t, std::size_t> nodesPerMesh;
  for (const json& node : nodes) {
    if (node.contains("extras")) {
      ++withExtras;
      for (const char* key : {"cellType", "storey", "grid", "orientation"})
        EXPECT_TRUE(node["extras"].contains(key)) << node.dump();
    }
    if (node.contains("mesh")) ++nodesPerMesh[node["mesh"].get<std::int64_t>()];
  }
  // At least, not exactly: the check allows nodes with extras beyond the counted pieces.
  EXPECT_GE(withExtras, pieces);
  ASSERT_FALSE(nodesPerMesh.empty());
  // Fewer than half as many meshes as pieces: 30 pieces allow at most 14 meshes.
  EXPECT_LT(fromRecords.document["meshes"].size() * 2, pieces);
  std::size_t shared = 0;
  // Finds the mesh used most often, which at least five nodes have to share.
  for (const auto& entry : nodesPerMesh) shared = std::max(shared, entry.second);
  EXPECT_GE(shared, 5u);
}

// Names each case after its renderer, the second part of the pair, because interpreters occur more
// than once in the list.
INSTANTIATE_TEST_SUITE_P(AllRenderers, BuiltGlbTest, ::testing::ValuesIn(glb_test::kEveryRenderer),
                         glb_test::RendererCaseName);

}  // namespace
}  // namespace korvane_tool
