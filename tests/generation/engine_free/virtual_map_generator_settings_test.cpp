// The generators' plain settings: made consistent without any component, and handed to a
// generator whole (SetSettings), which then gives the storeys of the same fields set one by one.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "generation/bsp_virtual_map_generator.h"
#include "generation/bsp_virtual_map_generator_settings.h"
#include "generation/digging_virtual_map_generator.h"
#include "generation/digging_virtual_map_generator_settings.h"
#include "model/cell_type.h"
#include "model/generation_context.h"

namespace DungeonGenerator {
namespace {

std::string Signature(const std::vector<std::shared_ptr<VirtualMap>>& maps) {
  std::string s;
  for (const auto& map : maps) {
    s += map->start.ToString() + " " + map->end.ToString() + ":";
    for (std::int32_t x = 0; x < map->Width(); ++x)
      for (std::int32_t y = 0; y < map->Height(); ++y)
        s += std::string(CellTypeName(map->GetCell(x, y)->Type()));
    s += "\n";
  }
  return s;
}

std::string Generated(VirtualMapGenerator& generator, std::int32_t seed) {
  GenerationContext context;
  generator.InitialiseSeed(true, seed, context);
  return Signature(generator.GenerateAllMaps(7, 5, 2, context));
}

TEST(VirtualMapGeneratorSettingsTest, StartInRoomsNeedsAStartAndEnd) {
  struct Case {
    bool createStartAndEnd;
    bool expectedInRooms;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    VirtualMapGeneratorSettings s;
    s.createStartAndEnd = c.createStartAndEnd;
    s.forceStartAndEndInRooms = true;
    s.ForceCommonSenseOptions();
    EXPECT_EQ(s.forceStartAndEndInRooms, c.expectedInRooms) << c.createStartAndEnd;
  }
}

TEST(VirtualMapGeneratorSettingsTest, DiggingRaisesEachMaximumToItsMinimumOnly) {
  DiggingVirtualMapGeneratorSettings s;
  s.forceStartAndEndInRooms = true;
  s.minRooms = 4;
  s.maxRooms = 2;
  s.minRoomWidth = 3;
  s.maxRoomWidth = 5;
  s.minRoomHeight = 6;
  s.maxRoomHeight = 1;
  s.ForceCommonSenseOptions();
  EXPECT_FALSE(s.forceStartAndEndInRooms);
  EXPECT_EQ(s.maxRooms, 4);
  EXPECT_EQ(s.minRooms, 4);
  EXPECT_EQ(s.maxRoomWidth, 5);
  EXPECT_EQ(s.maxRoomHeight, 6);
  EXPECT_EQ(s.minRoomHeight, 6);
}

TEST(VirtualMapGeneratorSettingsTest, BspClampsEachFractionWithAWarningNamingIt) {
  BSPVirtualMapGeneratorSettings s;
  s.splitRange = 1.5f;
  s.roomSizeMinRange = NAN;
  s.roomSizeMaxRange = 0.5f;
  base::LogCapture capture;
  s.ForceCommonSenseOptions();
  EXPECT_EQ(s.splitRange, 1.0f);
  EXPECT_EQ(s.roomSizeMinRange, 0.0f);
  EXPECT_EQ(s.roomSizeMaxRange, 0.5f);
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_TRUE(capture.Contains(base::LogLevel::Warning, "splitRange 1.5 is outside 0 to 1; clamped to 1."));
  EXPECT_TRUE(capture.Contains(base::LogLevel::Warning, "roomSizeMinRange"));
}

TEST(VirtualMapGeneratorSettingsTest, DiggingSettingsHandedWholeGiveTheSameStoreys) {
  DiggingVirtualMapGeneratorSettings s;
  s.algorithmChoice = DiggingMapGeneratorAlgorithmChoice::HuntAndKill;
  s.sparsenessModifier = 40;
  s.createRooms = true;
  s.maxRooms = 2;
  s.minimumDistanceBetweenStartAndEnd = 50.0f;
  DiggingVirtualMapGenerator whole;
  whole.SetSettings(s);
  DiggingVirtualMapGenerator byField;
  byField.algorithmChoice = s.algorithmChoice;
  byField.sparsenessModifier = 40;
  byField.createRooms = true;
  byField.maxRooms = 2;
  byField.minimumDistanceBetweenStartAndEnd = 50.0f;
  EXPECT_EQ(Generated(whole, 9), Generated(byField, 9));
  EXPECT_EQ(whole.GetSettings().maxRooms, 2);
  EXPECT_EQ(whole.GetSettings().minimumDistanceBetweenStartAndEnd, 50.0f);
}

TEST(VirtualMapGeneratorSettingsTest, BspSettingsHandedWholeGiveTheSameStoreys) {
  BSPVirtualMapGeneratorSettings s;
  s.nSplits = 2;
  s.splitRange = 0.1f;
  s.maxCorridorWidth = 1;
  BSPVirtualMapGenerator whole;
  whole.SetSettings(s);
  BSPVirtualMapGenerator byField;
  byField.nSplits = 2;
  byField.splitRange = 0.1f;
  byField.maxCorridorWidth = 1;
  EXPECT_EQ(Generated(whole, 3), Generated(byField, 3));
  EXPECT_EQ(whole.GetSettings().nSplits, 2);
}

}  // namespace
}  // namespace DungeonGenerator
