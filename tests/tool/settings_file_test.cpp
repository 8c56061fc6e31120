#include "apps/korvane/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/korvane/settings_error.h"
#include "components/bsp_virtual_map_generator_behaviour.h"
#include "components/digging_virtual_map_generator_behaviour.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::BSPVirtualMapGeneratorBehaviour;
using DungeonGenerator::DiggingMapGeneratorAlgorithmChoice;
using DungeonGenerator::DiggingVirtualMapGeneratorBehaviour;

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
  EXPECT_EQ(s.generator.mapDimensionsType, MapDimensionsType::THREE_DEE);
  EXPECT_EQ(s.generator.numberOfStoreys, 2);
  EXPECT_TRUE(s.generator.multiStorey);
  EXPECT_TRUE(s.generator.printTimings);
  auto* d = dynamic_cast<DiggingVirtualMapGeneratorBehaviour*>(s.virtualMapGenerator);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(s.object->GetComponent<DiggingVirtualMapGeneratorBehaviour>(), d);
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
  const ToolSettings s = ParseSettings(R"({"virtualMapGenerator": {"kind": "BSP", "nSplits": 5}})", "b.json");
  EXPECT_EQ(s.generator.MapWidth, 2);
  EXPECT_EQ(s.generator.MapHeight, 2);
  EXPECT_EQ(s.generator.numberOfStoreys, 1);
  EXPECT_FALSE(s.generator.useSeed);
  EXPECT_EQ(s.generator.mapDimensionsType, MapDimensionsType::TWO_DEE);
  auto* b = dynamic_cast<BSPVirtualMapGeneratorBehaviour*>(s.virtualMapGenerator);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->nSplits, 5);
  EXPECT_EQ(b->splitRange, 0.3f);
  EXPECT_EQ(b->roomSizeMinRange, 0.4f);
  EXPECT_EQ(b->roomSizeMaxRange, 0.8f);
  EXPECT_EQ(b->maxCorridorWidth, 2);
  EXPECT_FALSE(b->createStartAndEnd);
  EXPECT_EQ(b->maximumDistanceBetweenStartAndEnd, 100.0f);
}

TEST(SettingsFileTest, WithoutAVirtualMapGeneratorSectionNoComponentIsAttached) {
  const ToolSettings s = ParseSettings(R"({"generator": {"MapWidth": 3}})", "c.json");
  EXPECT_EQ(s.virtualMapGenerator, nullptr);
  EXPECT_EQ(s.object->GetComponent<DungeonGenerator::VirtualMapGeneratorBehaviour>(), nullptr);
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
  EXPECT_TRUE(s.interpreter->fields.at("fillWithFloors").get<bool>());
  ASSERT_TRUE(s.physicalMap.has_value());
  EXPECT_EQ(s.physicalMap->kind, "Meshes3D");
  EXPECT_EQ(s.physicalMap->fields.at("corridorFloorVariations").size(), 2u);
}

struct RefusedCase {
  const char* name;
  const char* text;
  const char* key;  // the dotted key the message must name; "" for the file as a whole
};

class SettingsFileRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SettingsFileRefusalTest, NamesTheFileAndTheKey) {
  const RefusedCase& c = GetParam();
  try {
    ParseSettings(c.text, "dir/settings.json");
    FAIL() << "accepted " << c.text;
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.File(), "dir/settings.json");
    EXPECT_EQ(e.Key(), c.key);
    const std::string message = e.what();
    EXPECT_NE(message.find("dir/settings.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.key), std::string::npos) << message;
  }
}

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

TEST(SettingsFileTest, TheLargestAcceptedSizesAreAccepted) {
  const ToolSettings wide = ParseSettings(R"({"generator": {"MapWidth": 4096, "MapHeight": 256}})", "e.json");
  EXPECT_EQ(wide.generator.MapWidth, 4096);
  const ToolSettings tall =
      ParseSettings(R"({"generator": {"MapWidth": 1, "MapHeight": 4096, "numberOfStoreys": 64}})", "e.json");
  EXPECT_EQ(tall.generator.numberOfStoreys, 64);
  const ToolSettings deepest =
      ParseSettings(R"({"virtualMapGenerator": {"kind": "BSP", "nSplits": 20}})", "e.json");
  EXPECT_NE(deepest.virtualMapGenerator, nullptr);
}

TEST(SettingsFileTest, AMissingFileIsRefusedByName) {
  try {
    ReadSettingsFile("/nonexistent/korvane/settings.json");
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/korvane/settings.json"), std::string::npos);
  }
}

}  // namespace
}  // namespace korvane_tool
