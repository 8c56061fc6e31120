// The streamed dumps against the dumps as the tool printed them from a JSON document
// (tests/tool/reference_tree_dump.h): byte for byte, for every stage, over generators,
// interpreters, renderers, storeys, planes and runs that log warnings.

#include "apps/korvane/virtual_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_generation.h"
#include "tests/tool/reference_tree_dump.h"

namespace korvane_tool {
namespace {

// One settings file to run through both dump writers; name also becomes the test's name and so
// must be unique and free of spaces and punctuation.
struct DumpCase {
  const char* name;
  const char* settings;
  // The run builds no object: every piece lacks its template.
  bool noObjects = false;
};

// Every case sets a seed and useSeed, because the test generates the dungeon anew for each run and
// can only compare dumps of identical dungeons. The order matters too: the log test at the end
// picks its case by index.
const DumpCase kCases[] = {
    {"DiggingRoomsStandardMeshesTwoStoreys",
     R"({"generator": {"MapWidth": 6, "MapHeight": 5, "seed": 42, "useSeed": true, "mapDimensionsType": "THREE_DEE",
                       "numberOfStoreys": 2, "multiStorey": true},
         "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true, "minRooms": 1,
                                 "maxRooms": 2, "minRoomWidth": 2, "maxRoomWidth": 2, "minRoomHeight": 2,
                                 "maxRoomHeight": 2, "doorsDensityModifier": 60},
         "interpreter": {"kind": "Standard", "drawDoors": true, "drawRocks": true, "useDirectionalFloors": true,
                         "addCeilingToCorridors": true, "addCeilingToRooms": true},
         "physicalMap": {"kind": "Meshes3D", "createEntranceAndExit": true}})"},
    {"BspStandardMeshesRandomOrientations",
     R"({"generator": {"MapWidth": 5, "MapHeight": 5, "seed": 9, "useSeed": true, "mapDimensionsType": "THREE_DEE"},
         "virtualMapGenerator": {"kind": "BSP", "nSplits": 3},
         "interpreter": {"kind": "Standard", "randomOrientations": true, "drawWallCorners": true,
                         "usePerimeter": true},
         "physicalMap": {"kind": "Meshes3D", "mapPlaneOrientation": "XY", "createPlayer": true}})"},
    {"MissingTemplatesLogWarnings",
     R"({"generator": {"MapWidth": 3, "MapHeight": 3, "seed": 4, "useSeed": true},
         "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true},
         "interpreter": {"kind": "Standard"},
         "physicalMap": {"kind": "Templates2D"}})",
     true},
    {"TileMapSprites2D",
     R"({"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 3, "useSeed": true},
         "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true, "minRooms": 1,
                                 "maxRooms": 1, "minRoomWidth": 2, "maxRoomWidth": 2, "minRoomHeight": 2,
                                 "maxRoomHeight": 2},
         "interpreter": {"kind": "TileMap", "drawDoors": true},
         "physicalMap": {"kind": "Sprites2D", "createEntranceAndExit": true}})"},
    {"TileMapSprites3D",
     R"({"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 8, "useSeed": true},
         "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true},
         "interpreter": {"kind": "TileMap", "drawDoors": true},
         "physicalMap": {"kind": "Sprites3D"}})"},
    {"TileMapTemplates2D",
     R"({"generator": {"MapWidth": 3, "MapHeight": 4, "seed": 12, "useSeed": true},
         "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true},
         "interpreter": {"kind": "TileMap"},
         "physicalMap": {"kind": "Templates2D"}})"},
    {"SectionTemplateSections",
     R"({"generator": {"MapWidth": 4, "MapHeight": 4, "seed": 21, "useSeed": true},
         "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true},
         "interpreter": {"kind": "Section"},
         "physicalMap": {"kind": "TemplateSections"}})"},
    {"SectionOrientedSections",
     R"({"generator": {"MapWidth": 4, "MapHeight": 2, "seed": 2, "useSeed": true},
         "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true},
         "interpreter": {"kind": "Section"},
         "physicalMap": {"kind": "TemplateOrientedSections", "mapPlaneOrientation": "YZ"}})"},
};

// Collects the streamed output in a string for comparison. map is needed only for the "built"
// stage; the other two stages are dumped from the generation result alone.
std::string Streamed(const VirtualGenerationResult& result, const std::string& stage,
                     const BuiltMap* map = nullptr) {
  std::ostringstream out;
  WriteDump(out, result, stage, map);
  return out.str();
}

class StreamedDumpTest : public ::testing::TestWithParam<DumpCase> {};

TEST_P(StreamedDumpTest, EveryStageHasTheBytesOfTheTreeBuiltDump) {
  {
    // Settings are parsed again for each of the three runs in this test, so no run sees an object
    // that an earlier one has already worked on. This first run covers the virtual stage without
    // any interpreter or renderer step.
    ToolSettings settings = ParseSettings(GetParam().settings, "s.json");
    const VirtualGenerationResult result = RunVirtualGeneration(settings);
    ASSERT_FALSE(result.storeys.empty());
    EXPECT_EQ(Streamed(result, "virtual"), reference::TreeDumpText(result, "virtual", nullptr));
  }
  // The streamed dump reads the pieces' records; the tree-built one reads the scene objects of
  // the same dungeon built as a scene, as the game builds it.
  std::string streamedBuilt, treeBuilt;
  // Both texts are filled inside callbacks, since that is where the built map is handed over. They
  // start out empty, which the checks after the runs rely on.
  ToolSettings sceneSettings = ParseSettings(GetParam().settings, "s.json");
  RunDriverGeneration(
      sceneSettings, nullptr,
      [&](const BuiltMap& built, const VirtualGenerationResult& r) {
        // The two output modes exclude each other: with SceneObjects the map holds the objects and
        // the piece records stay empty, while the default mode used for the second run records
        // pieces and creates no piece objects.
        EXPECT_TRUE(built.pieces.empty());
        treeBuilt = reference::TreeDumpText(r, "built", &built.map);
      },
      PieceOutput::SceneObjects);
  ToolSettings settings = ParseSettings(GetParam().settings, "s.json");
  const DriverGenerationResult run =
      RunDriverGeneration(settings, nullptr, [&](const BuiltMap& built, const VirtualGenerationResult& r) {
        EXPECT_TRUE(built.map.GetAllObjects().empty()) << "no piece object is built";
        // Both roots still exist in the run without piece objects, and may hold only the player,
        // entrance and exit objects. A root with no children passes, as not all settings ask for
        // these.
        for (const auto* root : {built.map.staticMapGo.get(), built.map.dynamicMapGo.get()}) {
          // Inside a lambda ASSERT leaves only the lambda. streamedBuilt would then stay empty,
          // and the comparison after the run would fail as well.
          ASSERT_NE(root, nullptr);
          for (const engine::Transform* child : root->transform().children()) {
            const std::string& name = child->gameObject().name();
            EXPECT_TRUE(name == "Player" || name == "Entrance" || name == "Exit") << name;
          }
        }
        streamedBuilt = Streamed(r, "built", &built);
      });
  // If the first callback had not run, both texts could be empty and still compare equal.
  ASSERT_FALSE(treeBuilt.empty());
  // Guards against two dumps that agree only because neither lists an object. A filled list breaks
  // the line after its opening bracket, while an empty one closes on the same line; only a case
  // marked noObjects may have the latter.
  EXPECT_NE(treeBuilt.find(GetParam().noObjects ? "\"objects\": [],\n" : "\"objects\": [\n"),
            std::string::npos);
  EXPECT_EQ(streamedBuilt, treeBuilt);
  // The interpreted stage uses the generation result returned by the second run, after its
  // callback has finished, and needs no built map.
  EXPECT_EQ(Streamed(run.generation, "interpreted"),
            reference::TreeDumpText(run.generation, "interpreted", nullptr));
}

INSTANTIATE_TEST_SUITE_P(Settings, StreamedDumpTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes sure that the comparison above really includes a run with log entries. Index 2 is
// MissingTemplatesLogWarnings, so a case inserted before it would make this test run other
// settings.
TEST(StreamedDumpLogTest, TheMissingTemplateRunLogsWarnings) {
  ToolSettings settings = ParseSettings(kCases[2].settings, "s.json");
  const DriverGenerationResult run = RunDriverGeneration(settings);
  EXPECT_FALSE(run.generation.log.empty());
}

}  // namespace
}  // namespace korvane_tool
