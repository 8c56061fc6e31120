#include "apps/korvane/driver_generation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/korvane/generate_command.h"
#include "tests/support/scratch_folder.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Two storeys of 3 x 2 with rooms off; sections are filled in per test.
json BaseSettings() {
  // With useSeed on, two runs of these settings give the same map, which the tests comparing one
  // stage with another depend on.
  return json::parse(R"({
    "generator": { "MapWidth": 3, "MapHeight": 2, "seed": 7, "useSeed": true,
                   "mapDimensionsType": "THREE_DEE", "numberOfStoreys": 2, "multiStorey": true },
    "virtualMapGenerator": { "kind": "Digging", "createStartAndEnd": true },
    "interpreter": { "kind": "Standard", "drawDoors": true },
    "physicalMap": { "kind": "Meshes3D", "createEntranceAndExit": true }
  })");
}

class DriverGenerationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korvane_test::ProcessTemporaryPath(
        "korvane_driver_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const json& settings, const std::string& stage, const std::string& name = "dump.json") {
    const fs::path file = dir_ / "settings.json";
    // The temporary stream closes at the end of this statement, so the settings are flushed to
    // disk before the command reads them.
    std::ofstream(file) << settings.dump();
    GenerateOptions options;
    options.settingsFile = file;
    options.dump = stage;
    options.out = dir_ / name;
    // Emptied before each run so that a message check sees the latest run's output alone.
    out_.str("");
    err_.str("");
    return RunGenerateCommand(options, out_, err_);
  }
  // Parsing throws when the dump is absent or empty, so callers first assert that Run succeeded.
  json Read(const std::string& name = "dump.json") {
    std::ifstream in(dir_ / name);
    return json::parse(in);
  }
  // Counts instances, not cells. A cell is a list of [type, direction] pairs, so a cell holding a
  // floor and a ceiling adds one to the count of either type.
  static int CountType(const json& dump, const std::string& type) {
    int n = 0;
    for (const auto& storey : dump["storeys"])
      for (const auto& column : storey["cells"])
        for (const auto& cell : column)
          for (const auto& instance : cell)
            if (instance[0] == type) ++n;
    return n;
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(DriverGenerationTest, InterpretedDumpKeepsTheVirtualStoreysPlacesAndRewritesTheirCells) {
  json settings = BaseSettings();
  settings["interpreter"]["addCeilingToCorridors"] = true;
  ASSERT_EQ(Run(settings, "virtual", "virtual.json"), kExitSuccess) << err_.str();
  ASSERT_EQ(Run(settings, "interpreted", "interpreted.json"), kExitSuccess) << err_.str();
  const json virtualDump = Read("virtual.json");
  const json interpreted = Read("interpreted.json");

  EXPECT_EQ(interpreted["format"], "korvane-dump/1");
  EXPECT_EQ(interpreted["stage"], "interpreted");
  EXPECT_EQ(interpreted["seed"], 7);
  ASSERT_EQ(interpreted["storeys"].size(), 2u);
  // The driver seeds and runs the virtual stage exactly as the virtual dump does.
  for (std::size_t i = 0; i < 2; ++i) {
    // "cells" is left out of this list on purpose: it is the part the interpreter rewrites, while
    // these keys must come through unchanged.
    for (const char* key : {"storey", "width", "height", "start", "end", "root", "roomCells", "rooms"})
      EXPECT_EQ(interpreted["storeys"][i][key], virtualDump["storeys"][i][key]) << key;
  }
  // The virtual run had addCeilingToCorridors set too, so the zero shows that ceilings come from
  // the interpreter and not from the virtual stage.
  EXPECT_EQ(CountType(virtualDump, "CorridorCeiling"), 0);
  EXPECT_GT(CountType(interpreted, "CorridorCeiling"), 0);
  // The lower storey's exit gets the ladder up.
  EXPECT_GT(CountType(interpreted, "Ladder"), 0);
}

// Both runs share one process, so random state carried over from the first would show up as a
// difference in the second.
TEST_F(DriverGenerationTest, InterpretedDumpIsReproducible) {
  const json settings = BaseSettings();
  ASSERT_EQ(Run(settings, "interpreted", "a.json"), kExitSuccess) << err_.str();
  ASSERT_EQ(Run(settings, "interpreted", "b.json"), kExitSuccess) << err_.str();
  EXPECT_EQ(Read("a.json"), Read("b.json"));
}

TEST_F(DriverGenerationTest, CeilingAndLadderListsAreAccepted) {
  json settings = BaseSettings();
  settings["physicalMap"]["corridorCeilingVariations"] =
      json::parse(R"([{"choice": "Korvane_Resources/3D/StandardMap/DefaultCorridorCeiling", "weight": 3}])");
  // A null in place of a list has to be accepted as well as a filled list.
  settings["physicalMap"]["ladderVariations"] = nullptr;
  EXPECT_EQ(Run(settings, "interpreted"), kExitSuccess) << err_.str();
}

TEST_F(DriverGenerationTest, BuiltDumpListsEveryPieceWithItsTemplateAndTheMarkers) {
  json settings = BaseSettings();
  settings["interpreter"]["addCeilingToCorridors"] = true;
  // With a single entry there is nothing to choose between, so the template of every floor piece
  // is known in advance and can be checked below.
  settings["physicalMap"]["corridorFloorVariations"] =
      json::parse(R"([{"choice": "Korvane_Resources/3D/StandardMap/DefaultCorridorFloor", "weight": 2}])");
  ASSERT_EQ(Run(settings, "interpreted", "interpreted.json"), kExitSuccess) << err_.str();
  ASSERT_EQ(Run(settings, "built", "built.json"), kExitSuccess) << err_.str();
  const json interpreted = Read("interpreted.json");
  const json built = Read("built.json");
  EXPECT_EQ(built["stage"], "built");
  // The built dump comes from its own run, so this also shows that building leaves the interpreted
  // cells as they were.
  EXPECT_EQ(built["storeys"], interpreted["storeys"]);
  EXPECT_EQ(built["mapRotation"], json::parse("[0.0, 0.0, 0.0]"));
  // The settings ask for an entrance and an exit but mention no player, and the marker without a
  // position is written as null rather than left out.
  EXPECT_TRUE(built["markers"]["Player"].is_null());
  EXPECT_TRUE(built["markers"]["Entrance"].is_array());
  EXPECT_TRUE(built["markers"]["Exit"].is_array());

  ASSERT_FALSE(built["objects"].empty());
  // Zones may repeat but not go back: 0, 0, 1, 1 passes, while 0, 1, 0 fails at the third object.
  int previousZone = 0;
  int floors = 0;
  for (const json& object : built["objects"]) {
    EXPECT_EQ(object["name"], object["cellType"]);
    EXPECT_GE(object["zone"].get<int>(), previousZone) << "storeys are built in order";
    previousZone = object["zone"].get<int>();
    ASSERT_TRUE(object["template"].is_string()) << object.dump();
    // rfind with position 0 can match nowhere but at the start, which makes this a prefix test.
    EXPECT_EQ(object["template"].get<std::string>().rfind("Korvane_Resources/3D/", 0), 0u) << object.dump();
    // Every piece kind of these settings is static; only doors would go under DynamicMap.
    EXPECT_EQ(object["parent"], "StaticMap");
    EXPECT_EQ(object["static"], true);
    if (object["cellType"] == "CorridorFloor") {
      ++floors;
      EXPECT_EQ(object["template"], "Korvane_Resources/3D/StandardMap/DefaultCorridorFloor");
    }
    if (object["cellType"] == "CorridorCeiling") {
      EXPECT_EQ(object["rotation"][0], 180.0) << object.dump();
    }
  }
  // One built floor piece per interpreted floor piece.
  EXPECT_EQ(floors, CountType(interpreted, "CorridorFloor"));
  // Without this the equality above would also hold for a map with no floors at all, 0 against 0.
  EXPECT_GT(floors, 0);
}

// One spoiled setting. The value is JSON text, so a string carries its own quotes, as in
// "\"Voxels\"". The bare word remove is not valid JSON and so cannot clash with a real value; it
// erases the whole section and leaves the key unused.
struct RefusedCase {
  const char* name;
  const char* section;
  const char* key;
  const char* value;
  int status;
  const char* message;
};

class DriverGenerationRefusedTest : public DriverGenerationTest,
                                    public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DriverGenerationRefusedTest, NothingIsWritten) {
  const RefusedCase& c = GetParam();
  json settings = BaseSettings();
  // Converted to std::string because == on two char pointers would compare addresses, not text.
  if (std::string(c.value) == "remove")
    settings.erase(c.section);
  else
    settings[c.section][c.key] = json::parse(c.value);
  // The dump asked for is the interpreted one, yet the physicalMap cases must be refused too: a
  // renderer section is required and checked even when no built dump is wanted.
  EXPECT_EQ(Run(settings, "interpreted"), c.status);
  EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(dir_ / "dump.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverGenerationRefusedTest,
    ::testing::Values(RefusedCase{"NoInterpreter", "interpreter", "", "remove", kExitBadSettings,
                                  "key \"interpreter\": missing"},
                      RefusedCase{"NoPhysicalMap", "physicalMap", "", "remove", kExitBadSettings,
                                  "key \"physicalMap\": missing"},
                      RefusedCase{"NoVirtualMapGenerator", "virtualMapGenerator", "", "remove",
                                  kExitBadSettings, "key \"virtualMapGenerator\": missing"},
                      RefusedCase{"UnknownInterpreterKind", "interpreter", "kind", "\"Hexagonal\"",
                                  kExitBadSettings, "interpreter.kind"},
                      RefusedCase{"UnknownRendererKind", "physicalMap", "kind", "\"Voxels\"",
                                  kExitBadSettings, "physicalMap.kind"},
                      RefusedCase{"UnknownTemplate", "physicalMap", "exitTemplate",
                                  "\"Korvane_Resources/Nowhere\"", kExitBadSettings,
                                  "physicalMap.exitTemplate"},
                      RefusedCase{"UnknownVariation", "physicalMap", "rockVariations",
                                  R"([{"choice": "No/Such", "weight": 1}])", kExitBadSettings,
                                  "physicalMap.rockVariations[0].choice"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvane_tool
