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

namespace korvane_tool {
namespace {

using nlohmann::json;

// Two storeys with a room, doors, an entrance and an exit, for the interpreter and renderer.
std::string SettingsText(const std::string& interpreter, const std::string& renderer) {
  return R"({"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 5, "useSeed": true,
                           "mapDimensionsType": "THREE_DEE", "numberOfStoreys": 2, "multiStorey": true},
             "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true,
                                     "minRooms": 1, "maxRooms": 1, "minRoomWidth": 2, "maxRoomWidth": 2,
                                     "minRoomHeight": 2, "maxRoomHeight": 2},
             "interpreter": {"kind": ")" +
         interpreter + R"(", "drawDoors": true},
             "physicalMap": {"kind": ")" +
         renderer + R"(", "createEntranceAndExit": true}})";
}

// The GLB's JSON chunk, parsed, and its binary chunk.
struct GlbChunks {
  json document;
  std::string binary;
};

std::uint32_t Word(const std::string& glb, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(glb.at(at + static_cast<std::size_t>(i)));
  return value;
}

GlbChunks Split(const std::string& glb) {
  GlbChunks chunks;
  EXPECT_EQ(Word(glb, 0), 0x46546c67u);
  EXPECT_EQ(Word(glb, 8), glb.size());
  const std::uint32_t jsonLength = Word(glb, 12);
  chunks.document = json::parse(glb.substr(20, jsonLength));
  const std::size_t binary = 20 + jsonLength;
  if (binary < glb.size()) chunks.binary = glb.substr(binary + 8, Word(glb, binary));
  return chunks;
}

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
          engine::GltfExportOptions options;
          options.extrasOf = BuiltPieceExtras(built.map);
          std::ostringstream out;
          std::string error;
          EXPECT_TRUE(engine::ExportGltfToStream(*built.map.rootMapGo, out, &error, options)) << error;
          scene = out.str();
        },
        PieceOutput::SceneObjects);
  }
  return {records, scene};
}

class BuiltGlbTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BuiltGlbTest, TheRecordsWriteTheFileTheSceneObjectsWrite) {
  std::size_t pieces = 0;
  const auto [records, scene] = RecordAndSceneGlb(SettingsText(GetParam().first, GetParam().second), &pieces);
  ASSERT_GT(pieces, 20u);
  const GlbChunks fromRecords = Split(records);
  const GlbChunks fromScene = Split(scene);
  EXPECT_EQ(fromRecords.document, fromScene.document) << json::diff(fromScene.document, fromRecords.document);
  EXPECT_TRUE(fromRecords.binary == fromScene.binary);
  EXPECT_EQ(records.size(), scene.size());

  // Every piece is a node with its extras, and the pieces share a few meshes.
  const json& nodes = fromRecords.document["nodes"];
  std::size_t withExtras = 0;
  std::map<std::int64_t, std::size_t> nodesPerMesh;
  for (const json& node : nodes) {
    if (node.contains("extras")) {
      ++withExtras;
      for (const char* key : {"cellType", "storey", "grid", "orientation"})
        EXPECT_TRUE(node["extras"].contains(key)) << node.dump();
    }
    if (node.contains("mesh")) ++nodesPerMesh[node["mesh"].get<std::int64_t>()];
  }
  EXPECT_GE(withExtras, pieces);
  ASSERT_FALSE(nodesPerMesh.empty());
  EXPECT_LT(fromRecords.document["meshes"].size() * 2, pieces);
  std::size_t shared = 0;
  for (const auto& entry : nodesPerMesh) shared = std::max(shared, entry.second);
  EXPECT_GE(shared, 5u);
}

INSTANTIATE_TEST_SUITE_P(AllRenderers, BuiltGlbTest,
                         ::testing::Values(std::pair{"Standard", "Meshes3D"},
                                           std::pair{"TileMap", "Sprites2D"},
                                           std::pair{"TileMap", "Sprites3D"},
                                           std::pair{"TileMap", "Templates2D"},
                                           std::pair{"Section", "TemplateSections"},
                                           std::pair{"Section", "TemplateOrientedSections"}),
                         [](const auto& info) { return std::string(info.param.second); });

}  // namespace
}  // namespace korvane_tool
