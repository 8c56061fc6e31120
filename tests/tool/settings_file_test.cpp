#include "apps/korvane/settings_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <istream>
#include <streambuf>
#include <string>
#include <variant>

#include "library/settings/settings_error.h"
#include "tests/support/scratch_folder.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::BSPVirtualMapGeneratorSettings;
using DungeonGenerator::DiggingMapGeneratorAlgorithmChoice;
using DungeonGenerator::DiggingVirtualMapGeneratorSettings;

TEST(SettingsFileTest, ReadsEveryDiggingFieldAndTheDriverSettings) {
  const ToolSettings s = ParseSettings(R"({
    "generator": {"MapWidth": 8, "MapHeight": 6, "seed": -7, "useSeed": true, "mapDimensionsType": "THREE_DEE",
                  "numberOfStoreys": 2, "multiStorey": true, "printTimings": true},
    "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "forceStartAndEndInRooms": true,
      "minimumDistanceBetweenStartAndEnd": 50, "maximumDistanceBetweenStartAndEnd": 99.5,
      "algorithmChoice": "HuntAndKill", "directionChangeModifier": 30, "sparsenessModifier": 20,
      "openDeadEndModifier": 40, "createRooms": true, "minRooms": 1, "maxRooms": 3,
      "minRoomWidth": 2, "maxRoomWidth": 4, "minRoomHeight": 3, "maxRoomHeight": 5,
      "forceRoomTransversal": true, "doorsDensityModifier": 35}})",
                                       "a.json");
  EXPECT_EQ(s.generator.MapWidth, 8);
  EXPECT_EQ(s.generator.MapHeight, 6);
  EXPECT_EQ(s.generator.seed, -7);
  EXPECT_TRUE(s.generator.useSeed);
  EXPECT_EQ(s.generator.mapDimensionsType, DungeonGenerator::MapDimensionsType::THREE_DEE);
  EXPECT_EQ(s.generator.numberOfStoreys, 2);
  EXPECT_TRUE(s.generator.multiStorey);
  EXPECT_TRUE(s.generator.printTimings);
  ASSERT_TRUE(s.virtualMapGenerator.has_value());
  EXPECT_EQ(s.virtualMapGenerator->kind, "Digging");
  const auto* d = std::get_if<DiggingVirtualMapGeneratorSettings>(&s.virtualMapGenerator->settings);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->createStartAndEnd);
  EXPECT_TRUE(d->forceStartAndEndInRooms);
  EXPECT_EQ(d->minimumDistanceBetweenStartAndEnd, 50.0f);
  EXPECT_EQ(d->maximumDistanceBetweenStartAndEnd, 99.5f);
  EXPECT_EQ(d->algorithmChoice, DiggingMapGeneratorAlgorithmChoice::HuntAndKill);
  EXPECT_EQ(d->directionChangeModifier, 30);
  EXPECT_EQ(d->sparsenessModifier, 20);
  EXPECT_EQ(d->openDeadEndModifier, 40);
  EXPECT_TRUE(d->createRooms);
  EXPECT_EQ(d->minRooms, 1);
  EXPECT_EQ(d->maxRooms, 3);
  EXPECT_EQ(d->minRoomWidth, 2);
  EXPECT_EQ(d->maxRoomWidth, 4);
  EXPECT_EQ(d->minRoomHeight, 3);
  EXPECT_EQ(d->maxRoomHeight, 5);
  EXPECT_TRUE(d->forceRoomTransversal);
  EXPECT_EQ(d->doorsDensityModifier, 35);
  EXPECT_FALSE(s.interpreter.has_value());
  EXPECT_FALSE(s.physicalMap.has_value());
}

TEST(SettingsFileTest, LeftOutFieldsKeepTheConstructionDefaults) {
  const ToolSettings s = ParseSettings(R"({"virtualMapGenerator": {"kind": "BSP", "nSplits": 2}})", "b.json");
  EXPECT_EQ(s.generator.MapWidth, 2);
  EXPECT_EQ(s.generator.MapHeight, 2);
  EXPECT_EQ(s.generator.numberOfStoreys, 1);
  EXPECT_FALSE(s.generator.useSeed);
  EXPECT_EQ(s.generator.mapDimensionsType, DungeonGenerator::MapDimensionsType::TWO_DEE);
  ASSERT_TRUE(s.virtualMapGenerator.has_value());
  EXPECT_EQ(s.virtualMapGenerator->kind, "BSP");
  const auto* b = std::get_if<BSPVirtualMapGeneratorSettings>(&s.virtualMapGenerator->settings);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->nSplits, 2);
  EXPECT_EQ(b->splitRange, 0.3f);
  EXPECT_EQ(b->roomSizeMinRange, 0.4f);
  EXPECT_EQ(b->roomSizeMaxRange, 0.8f);
  EXPECT_EQ(b->maxCorridorWidth, 2);
  EXPECT_FALSE(b->createStartAndEnd);
  EXPECT_EQ(b->maximumDistanceBetweenStartAndEnd, 100.0f);
}

TEST(SettingsFileTest, WithoutAVirtualMapGeneratorSectionNoneIsRead) {
  ToolSettings s = ParseSettings(R"({"generator": {"MapWidth": 3}})", "c.json");
  EXPECT_FALSE(s.virtualMapGenerator.has_value());
  try {
    RequireVirtualMapGenerator(s);
    ADD_FAILURE() << "a missing virtualMapGenerator section was not refused";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.File(), "c.json");
    EXPECT_EQ(e.Key(), "virtualMapGenerator");
  }
}

TEST(SettingsFileTest, ChecksAndKeepsTheInterpreterAndPhysicalMapSections) {
  const ToolSettings s = ParseSettings(R"({
    "interpreter": {"kind": "TileMap", "drawRocks": true, "fillWithFloors": true},
    "physicalMap": {"kind": "Meshes3D", "mapPlaneOrientation": "XY", "storeySeparationHeight": 1.5,
      "corridorFloorVariations": [{"choice": "Korvane_Resources/3D/StandardMap/DefaultCorridorFloor", "weight": 2},
                                  {"choice": null, "weight": 1}]}})",
                                       "d.json");
  ASSERT_TRUE(s.interpreter.has_value());
  EXPECT_EQ(s.interpreter->kind, "TileMap");
  const auto* tile = std::get_if<DungeonGenerator::TileMapInterpreterSettings>(&s.interpreter->settings);
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->drawRocks);
  EXPECT_TRUE(tile->fillWithFloors);
  EXPECT_FALSE(tile->useFake3DWalls);
  ASSERT_TRUE(s.physicalMap.has_value());
  EXPECT_EQ(s.physicalMap->kind, "Meshes3D");
  EXPECT_EQ(s.physicalMap->fields.at("corridorFloorVariations").size(), 2u);
}

// One refused text and the key it must be blamed on. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores and must be unique within its table.
struct RefusedCase {
  const char* name;
  const char* text;
  const char* key;  // the dotted key the message must name; "" for the file as a whole
};

// The fixture has no state; it only ties the test below to its tables. Each table is instantiated
// under its own prefix, Cases or Limits, and every entry runs as a separate test.
class SettingsFileRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SettingsFileRefusalTest, NamesTheFileAndTheKey) {
  const RefusedCase& c = GetParam();
  try {
    // The result is dropped, since only the exception counts. The path is a label for messages; no
    // file of that name is opened.
    ParseSettings(c.text, "dir/settings.json");
    FAIL() << "accepted " << c.text;
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.File(), "dir/settings.json");
    // The key has to match exactly, list index included, as in
    // physicalMap.doorsVertical[0].weight. A reader that blamed only the enclosing section would
    // fail here.
    EXPECT_EQ(e.Key(), c.key);
    const std::string message = e.what();
    // File and key must also appear in the text of what(), because that is what a caller who only
    // prints the exception shows.
    EXPECT_NE(message.find("dir/settings.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.key), std::string::npos) << message;
  }
}

// Most numeric cases sit just past a bound so that they pin it: 4097 is one above the largest
// width, 65 one above the most storeys, and 4294967296 is 2^32, too big for a 32-bit seed. With
// height 1 the width case stays far below the total limit, so only the limit on the side can
// refuse it. In TotalAboveBudget each side is allowed by itself and the product is not; the storey
// count is blamed because the text gives one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileRefusalTest,
    ::testing::Values(
        RefusedCase{"NotJson", "{\"generator\": ", ""}, RefusedCase{"NotAnObject", "[1, 2]", ""},
        RefusedCase{"UnknownTopKey", R"({"generatr": {}})", "generatr"},
        RefusedCase{"UnknownDriverKey", R"({"generator": {"mapWidth": 3}})", "generator.mapWidth"},
        RefusedCase{"WrongTypeBool", R"({"generator": {"useSeed": 1}})", "generator.useSeed"},
        RefusedCase{"WrongTypeInt", R"({"generator": {"MapWidth": "8"}})", "generator.MapWidth"},
        RefusedCase{"FractionForInt", R"({"generator": {"seed": 4.5}})", "generator.seed"},
        RefusedCase{"IntOutOfRange", R"({"generator": {"seed": 4294967296}})", "generator.seed"},
        RefusedCase{"UnknownDimensions", R"({"generator": {"mapDimensionsType": "FOUR_DEE"}})",
                    "generator.mapDimensionsType"},
        RefusedCase{"ZeroWidth", R"({"generator": {"MapWidth": 0}})", "generator.MapWidth"},
        RefusedCase{"NegativeHeight", R"({"generator": {"MapHeight": -3}})", "generator.MapHeight"},
        RefusedCase{"WidthAboveMaximum", R"({"generator": {"MapWidth": 4097, "MapHeight": 1}})",
                    "generator.MapWidth"},
        RefusedCase{"TooManyStoreys", R"({"generator": {"numberOfStoreys": 65}})",
                    "generator.numberOfStoreys"},
        RefusedCase{"NegativeStoreys", R"({"generator": {"numberOfStoreys": -1}})",
                    "generator.numberOfStoreys"},
        RefusedCase{"TotalAboveBudget",
                    R"({"generator": {"MapWidth": 4096, "MapHeight": 4096, "numberOfStoreys": 1}})",
                    "generator.numberOfStoreys"},
        RefusedCase{"MissingKind", R"({"virtualMapGenerator": {"nSplits": 2}})", "virtualMapGenerator.kind"},
        RefusedCase{"UnknownKind", R"({"virtualMapGenerator": {"kind": "Cellular"}})",
                    "virtualMapGenerator.kind"},
        RefusedCase{"BspKeyOnDigging", R"({"virtualMapGenerator": {"kind": "Digging", "nSplits": 2}})",
                    "virtualMapGenerator.nSplits"},
        RefusedCase{"UnknownAlgorithm",
                    R"({"virtualMapGenerator": {"kind": "Digging", "algorithmChoice": "BSPTree"}})",
                    "virtualMapGenerator.algorithmChoice"},
        RefusedCase{"WrongTypeFloat", R"({"virtualMapGenerator": {"kind": "BSP", "splitRange": true}})",
                    "virtualMapGenerator.splitRange"},
        RefusedCase{"BspSplitsAboveMaximum", R"({"virtualMapGenerator": {"kind": "BSP", "nSplits": 21}})",
                    "virtualMapGenerator.nSplits"},
        RefusedCase{"SectionNotObject", R"({"virtualMapGenerator": 3})", "virtualMapGenerator"},
        RefusedCase{"UnknownInterpreterKind", R"({"interpreter": {"kind": "Hexagonal"}})",
                    "interpreter.kind"},
        RefusedCase{"TileMapFlagOnStandard",
                    R"({"interpreter": {"kind": "Standard", "fillWithFloors": true}})",
                    "interpreter.fillWithFloors"},
        RefusedCase{"InterpreterFlagType", R"({"interpreter": {"kind": "Section", "drawDoors": "yes"}})",
                    "interpreter.drawDoors"},
        RefusedCase{"UnknownPlane", R"({"physicalMap": {"kind": "Meshes3D", "mapPlaneOrientation": "ZX"}})",
                    "physicalMap.mapPlaneOrientation"},
        RefusedCase{
            "VariationWeightType",
            R"({"physicalMap": {"kind": "Sprites2D", "doorsVertical": [{"choice": "a", "weight": "2"}]}})",
            "physicalMap.doorsVertical[0].weight"},
        RefusedCase{"VariationUnknownKey",
                    R"({"physicalMap": {"kind": "Templates2D", "rockVariations": [{"choise": "a"}]}})",
                    "physicalMap.rockVariations[0].choise"},
        RefusedCase{"VariationsNotArray", R"({"physicalMap": {"kind": "Sprites3D", "rockVariations": 4}})",
                    "physicalMap.rockVariations"},
        RefusedCase{"SectionListOnMeshes",
                    R"({"physicalMap": {"kind": "Meshes3D", "sectionUVariations": []}})",
                    "physicalMap.sectionUVariations"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Found by the settings reader's fuzz target: the JSON parser throws out_of_range, not
// parse_error, for a number beyond a double, and that escaped as an abort.
TEST(SettingsFileTest, ANumberBeyondADoubleIsARefusalNotACrash) {
  // A pair of text and expected key, covering a number where a number belongs and one where a
  // string belongs. Both must give the same kind of refusal.
  struct Case {
    const char* text;
    const char* key;
  };
  for (const Case& c : {Case{R"({"generator": {"MapWidth": 1e400}})", "generator.MapWidth"},
                        Case{R"({"virtualMapGenerator": {"kind":
                           22222222222222222222222E22222222222222222222222222222}})",
                             "virtualMapGenerator.kind"}}) {
    // Adds the input to any failure below, since the checks themselves print only the message.
    SCOPED_TRACE(c.text);
    try {
      ParseSettings(c.text, "dir/settings.json");
      FAIL() << "accepted";
    } catch (const SettingsError& e) {
      EXPECT_EQ(e.File(), "dir/settings.json");
      // The wording is checked as well as the key, so that the refusal is for the size of the
      // number and not for its type.
      EXPECT_NE(std::string(e.what()).find("too large for a number"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
}

TEST(SettingsFileTest, TheLargestAcceptedSizesAreAccepted) {
  const ToolSettings wide = ParseSettings(R"({"generator": {"MapWidth": 4096, "MapHeight": 256}})", "e.json");
  EXPECT_EQ(wide.generator.MapWidth, 4096);
  const ToolSettings tall =
      ParseSettings(R"({"generator": {"MapWidth": 1, "MapHeight": 4096, "numberOfStoreys": 64}})", "e.json");
  EXPECT_EQ(tall.generator.numberOfStoreys, 64);
  // Trees deeper than the map holds and rooms larger than it are the algorithms' business.
  const ToolSettings deepest = ParseSettings(
      R"({"generator": {"MapWidth": 1, "MapHeight": 1}, "virtualMapGenerator": {"kind": "BSP", "nSplits": 20}})",
      "e.json");
  EXPECT_TRUE(deepest.virtualMapGenerator.has_value());
  const ToolSettings rooms = ParseSettings(
      R"({"generator": {"MapWidth": 1, "MapHeight": 1}, "virtualMapGenerator": {"kind": "Digging", "minRooms": 16777216,
          "maxRooms": 16777216, "minRoomWidth": -4096, "maxRoomWidth": 4096, "maxRoomHeight": 4096}})",
      "e.json");
  EXPECT_TRUE(rooms.virtualMapGenerator.has_value());
}

// Goes through ReadSettingsFile, since ParseSettings never opens anything. A file that cannot be
// opened must surface as the same SettingsError as bad content, with the path in the message.
TEST(SettingsFileTest, AMissingFileIsRefusedByName) {
  try {
    ReadSettingsFile("/nonexistent/korvane/settings.json");
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/korvane/settings.json"), std::string::npos);
  }
}

TEST(SettingsFileTest, AnUnreadablePathIsRefusedWithTheSystemsReason) {
  const std::filesystem::path dir = korvane_test::ProcessTemporaryPath("korvane_unreadable_settings");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::create_symlink(dir / "nothing.json", dir / "dangling.json");
  std::filesystem::create_symlink(dir / "loop-b.json", dir / "loop-a.json");
  std::filesystem::create_symlink(dir / "loop-a.json", dir / "loop-b.json");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"missing.json", "cannot be opened for reading: No such file or directory"},
      {"dangling.json", "cannot be opened for reading: No such file or directory"},
      {"loop-a.json", "cannot be opened for reading: Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    try {
      ReadSettingsFile(dir / c.name);
      ADD_FAILURE() << "read " << c.name;
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find((dir / c.name).string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
  std::filesystem::remove_all(dir);
}

// Refusals of values that the reader used to accept or crash on; each names the key in the file.
INSTANTIATE_TEST_SUITE_P(
    Limits, SettingsFileRefusalTest,
    ::testing::Values(
        RefusedCase{"NumberTooLargeForADouble", R"({"generator": {"MapWidth": 1e400}})",
                    "generator.MapWidth"},
        RefusedCase{"NumberTooLargeInAList",
                    R"({"physicalMap": {"kind": "Meshes3D", "rockVariations": [{"weight": 1}, -1e999]}})",
                    "physicalMap.rockVariations[1]"},
        RefusedCase{"FloatTooLargeForSinglePrecision",
                    R"({"virtualMapGenerator": {"kind": "BSP", "splitRange": 1e39}})",
                    "virtualMapGenerator.splitRange"},
        RefusedCase{"DuplicateKey", R"({"generator": {"MapWidth": 3, "MapWidth": 4}})", "generator.MapWidth"},
        RefusedCase{"DuplicateSection", R"({"generator": {}, "generator": {}})", "generator"},
        RefusedCase{
            "DuplicateInAVariation",
            R"({"physicalMap": {"kind": "Meshes3D", "rockVariations": [{}, {"weight": 1, "weight": 2}]}})",
            "physicalMap.rockVariations[1].weight"},
        RefusedCase{
            "RoomWiderThanTheLargestMap",
            R"({"generator": {"MapWidth": 8}, "virtualMapGenerator": {"kind": "Digging", "maxRoomWidth": 2147483647}})",
            "virtualMapGenerator.maxRoomWidth"},
        RefusedCase{"RoomHigherThanTheLargestMap",
                    R"({"virtualMapGenerator": {"kind": "Digging", "minRoomHeight": 4097}})",
                    "virtualMapGenerator.minRoomHeight"},
        RefusedCase{"RoomSizeFarBelowZero",
                    R"({"virtualMapGenerator": {"kind": "Digging", "maxRoomWidth": -4097}})",
                    "virtualMapGenerator.maxRoomWidth"},
        RefusedCase{
            "MoreRoomsThanTheLargestStoreyHolds",
            R"({"generator": {"MapWidth": 4, "MapHeight": 4}, "virtualMapGenerator": {"kind": "Digging", "minRooms": 1932171080}})",
            "virtualMapGenerator.minRooms"},
        RefusedCase{"BspDeeperThanTwenty", R"({"virtualMapGenerator": {"kind": "BSP", "nSplits": 21}})",
                    "virtualMapGenerator.nSplits"},
        RefusedCase{"SeedBeyondUnsigned32Bits", R"({"generator": {"seed": 4294967296}})", "generator.seed"},
        RefusedCase{"SeedBelowSigned32Bits", R"({"generator": {"seed": -2147483649}})", "generator.seed"},
        RefusedCase{"TotalBlamesTheGivenSide", R"({"generator": {"MapWidth": 4096, "MapHeight": 4096}})",
                    "generator.MapWidth"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(SettingsFileTest, TheLimitMessageGivesTheLimit) {
  const struct {
    const char* text;
    const char* limit;
  } cases[] = {
      {R"({"generator": {"MapWidth": 8}, "virtualMapGenerator": {"kind": "Digging", "maxRoomWidth": 4097}})",
       "must be -4096 to 4096, found 4097"},
      {R"({"generator": {"MapWidth": 4, "MapHeight": 3}, "virtualMapGenerator": {"kind": "Digging", "maxRooms": 16777217}})",
       "must be at most 16777216, found 16777217"},
      {R"({"generator": {"MapWidth": 64, "MapHeight": 64}, "virtualMapGenerator": {"kind": "BSP", "nSplits": 21}})",
       "must be 0 to 20, found 21"},
      {R"({"generator": {"MapWidth": 4096, "MapHeight": 4096}})", "more than the limit of 1048576"},
      {R"({"generator": {"MapWidth": 4096, "MapHeight": 4096}})", "--max-floor-positions 16777216"},
      {R"({"generator": {"seed": 4294967296}})", "must be -2147483648 to 4294967295, found 4294967296"},
  };
  for (const auto& c : cases) {
    try {
      ParseSettings(c.text, "l.json");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.limit), std::string::npos) << e.what();
    }
  }
}

TEST(SettingsFileTest, TheFloorPositionCapIsTheRunsOwn) {
  const char* const large = R"({"generator": {"MapWidth": 2048, "MapHeight": 2048}})";
  EXPECT_THROW(ParseSettings(large, "c.json"), SettingsError);
  const ToolSettings raised = ParseSettings(large, "c.json", {}, WorkLimits{2048 * 2048});
  EXPECT_EQ(raised.generator.MapWidth, 2048);
  try {
    ParseSettings(R"({"generator": {"MapWidth": 11, "MapHeight": 10}})", "c.json", {}, WorkLimits{100});
    ADD_FAILURE() << "accepted 110 floor positions under a cap of 100";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Key(), "generator.MapWidth");
    EXPECT_NE(std::string(e.what()).find("more than the limit of 100 "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("--max-floor-positions 110"), std::string::npos) << e.what();
  }
}

// Every 32-bit seed is accepted, signed or unsigned, and the two forms of one seed are the same.
TEST(SettingsFileTest, SeedsTakeEvery32BitValueEitherWay) {
  const struct {
    const char* value;
    std::int32_t bits;
  } cases[] = {{"-2147483648", INT32_MIN}, {"-3", -3},         {"0", 0},          {"2147483647", INT32_MAX},
               {"2147483648", INT32_MIN},  {"4294967293", -3}, {"4294967295", -1}};
  for (const auto& c : cases) {
    const ToolSettings s =
        ParseSettings(std::string(R"({"generator": {"seed": )") + c.value + "}}", "seed.json");
    EXPECT_EQ(s.generator.seed, c.bits) << c.value;
  }
}

// Keys come from the file and end up on a terminal or in a log, so they must be shown without
// sending control sequences there. An empty key would be invisible in a dotted path and gets a
// wording of its own.
TEST(SettingsFileTest, KeysAreNamedEscapedAndAnEmptyKeyAsSuch) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {R"({"generator": {"Map\u001b[2JWidth": 3}})", R"(key "generator.Map\u001b[2JWidth": unknown key)"},
      // Raw control characters are not JSON; the parser's message shows them escaped too.
      {"{\"generator\": {\"Map\x1b[2JWidth\": 3}}", "not valid JSON"},
      {R"({"generator": {"": 3}})", R"(the empty key "" in "generator": unknown key)"},
      {R"({"": 3})", R"(the empty key "" at the top level: unknown key)"},
      {R"({"generator": {"": 3, "": 4}})", R"(the empty key "" in "generator": appears twice)"},
  };
  for (const auto& c : cases) {
    try {
      ParseSettings(c.text, "k.json");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.shown), std::string::npos) << message;
      // No byte below 0x20 may be in the message, which rules out newlines and tabs too. The cast
      // is needed where char is signed: bytes of UTF-8 text above 0x7f would otherwise be negative
      // and fail.
      for (const char ch : message) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << message;
    }
  }
}

// Covers misspelt keys, section names, kinds and enumeration values, all of which are expected to
// get the same style of help.
TEST(SettingsFileTest, UnknownNamesGetTheNearestAndTheValidOnes) {
  // hint is the suggestion for the nearest name, and listed is a different valid name, which shows
  // that the whole choice is printed and not only the suggestion. Names that differ only in case,
  // such as xy and XY, count as near. The last text resembles nothing valid, so its message goes
  // straight to the list.
  const struct {
    const char* text;
    const char* hint;
    const char* listed;
  } cases[] = {
      {R"({"generator": {"mapWidth": 3}})", R"((did you mean "MapWidth"?))", R"("numberOfStoreys")"},
      {R"({"generatr": {}})", R"((did you mean "generator"?))", R"("physicalMap")"},
      {R"({"virtualMapGenerator": {"kind": "Diging"}})", R"((did you mean "Digging"?))", R"("BSP")"},
      {R"({"virtualMapGenerator": {"kind": "Digging", "algorithmChoice": "HuntAndKil"}})",
       R"((did you mean "HuntAndKill"?))", R"("RecursiveBacktracker")"},
      {R"({"physicalMap": {"kind": "Meshes3D", "mapPlaneOrientation": "xy"}})", R"((did you mean "XY"?))",
       R"("YZ")"},
      {R"({"interpreter": {"kind": "Standard", "zzzzzzzzzzzz": true}})", "; valid: ", R"("drawRocks")"},
  };
  for (const auto& c : cases) {
    try {
      ParseSettings(c.text, "n.json");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.hint), std::string::npos) << message;
      EXPECT_NE(message.find(c.listed), std::string::npos) << message;
    }
  }
}

TEST(SettingsFileTest, AVeryLongUnknownNameIsShownCutAndItsLength) {
  const std::string name(4 << 20, 'k');
  for (const std::string& text : {R"({")" + name + R"(": 1})", R"({"generator": {")" + name + R"(": 1}})",
                                  R"({"virtualMapGenerator": {"kind": ")" + name + R"("}})"}) {
    try {
      ParseSettings(text, "long.json");
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      EXPECT_LT(message.size(), 2000u) << message.substr(0, 300);
      // 200 characters of the key's dotted path, then its length.
      EXPECT_NE(message.find(std::string(150, 'k') + "\"... (41943"), std::string::npos)
          << message.substr(0, 300);
      EXPECT_NE(message.find(" bytes in all)"), std::string::npos) << message.substr(0, 300);
    }
  }
}

// Uses the stream overload so that the input can be unbounded. A reader that first collected
// everything and then looked at the size would never finish this test.
TEST(SettingsFileTest, ASettingsFileLongerThanTheLimitIsRefusedWithoutReadingItAll) {
  // An endless source: only a little more than the limit may be read.
  class Endless : public std::streambuf {
   public:
    // Counts the bytes handed out so far, in whole buffers; it is read after the refusal to see
    // how far the reader went.
    std::size_t served = 0;

   protected:
    // The stream calls this whenever the buffer is used up. It never returns end of file, so only
    // the reader's own limit can stop the reading.
    int_type underflow() override {
      served += sizeof buffer_;
      // Resets the read position to the start, so the same 4096 bytes are served again and again;
      // 16 MiB takes 4096 refills.
      setg(buffer_, buffer_, buffer_ + sizeof buffer_);
      // to_int_type keeps a character from being confused with the end-of-file value.
      return traits_type::to_int_type(buffer_[0]);
    }

   private:
    char buffer_[4096] = {};
  } source;
  // The stream only points to the buffer, so source must be declared first and outlive it.
  std::istream in(&source);
  try {
    // The second argument is just the name for the message; the bytes come from the object above.
    ReadSettingsText(in, "/dev/zero");
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("/dev/zero: is larger than the limit of 16 MiB"), std::string::npos)
        << e.what();
  }
  // Allows 1 MiB beyond the limit, so the reader may work in blocks and need not stop at the exact
  // byte.
  EXPECT_LE(source.served, std::size_t{17} * 1024 * 1024);
}

}  // namespace
}  // namespace korvane_tool
