// Settings that ask for more than the map can hold, which the algorithms turn into a dungeon all the
// same: rooms larger than the map (the room size check lowers the maximums a step at a time, with
// a warning per step), more rooms than floor positions (later rooms overlap earlier ones or find no
// place) and BSP trees deeper than the map holds (empty areas get no room, with a warning). The
// settings reader used to refuse each of them; it now accepts them and the generation runs as the
// algorithms say.

#include <gtest/gtest.h>

#include <string>

#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_generation.h"
#include "model/errors.h"

namespace korvane_tool {
namespace {

struct BeyondTheMapCase {
  const char* name;
  const char* settings;
  // A warning the algorithm logs on the way, or empty.
  const char* warning;
  // The rooms of storey 0, or -1 when the count is not the point.
  int rooms;
};

class BeyondTheMapTest : public ::testing::TestWithParam<BeyondTheMapCase> {};

TEST_P(BeyondTheMapTest, GeneratesAsTheAlgorithmSays) {
  const BeyondTheMapCase& c = GetParam();
  ToolSettings settings = ParseSettings(c.settings, "beyond.json");
  const VirtualGenerationResult result = RunVirtualGeneration(settings);
  ASSERT_EQ(result.storeys.size(), 1u);
  const auto& storey = *result.storeys.front();
  EXPECT_NE(storey.start, DungeonGenerator::CellLocation::INVALID);
  EXPECT_NE(storey.end, DungeonGenerator::CellLocation::INVALID);
  if (c.rooms >= 0) {
    ASSERT_TRUE(storey.rooms.has_value());
    EXPECT_EQ(static_cast<int>(storey.rooms->size()), c.rooms);
  }
  if (*c.warning != '\0') {
    bool found = false;
    for (const engine::LogEntry& line : result.log)
      found = found || (line.level == engine::LogLevel::Warning && line.text.find(c.warning) == 0);
    EXPECT_TRUE(found) << "no warning starting \"" << c.warning << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(
    FormerlyRefused, BeyondTheMapTest,
    ::testing::Values(
        BeyondTheMapCase{"RoomWiderThanTheMap",
                         R"({"generator": {"MapWidth": 8, "MapHeight": 8, "seed": 1, "useSeed": true},
                             "virtualMapGenerator": {"kind": "Digging", "createRooms": true, "minRooms": 3,
                               "maxRooms": 3, "maxRoomWidth": 9, "maxRoomHeight": 8}})",
                         "Map is too small. Decreasing max room", 3},
        BeyondTheMapCase{"SmallestRoomHigherThanTheMap",
                         R"({"generator": {"MapWidth": 8, "MapHeight": 5, "seed": 1, "useSeed": true},
                             "virtualMapGenerator": {"kind": "Digging", "createRooms": true, "minRooms": 1,
                               "maxRooms": 1, "minRoomHeight": 6}})",
                         "", 0},
        BeyondTheMapCase{"RoomsOfTheLargestMapSideOnATinyMap",
                         R"({"generator": {"MapWidth": 2, "MapHeight": 2, "seed": 1, "useSeed": true},
                             "virtualMapGenerator": {"kind": "Digging", "createRooms": true, "minRooms": 2,
                               "maxRooms": 3, "maxRoomWidth": 4096, "maxRoomHeight": 4096}})",
                         "Map is too small. Decreasing max room width to 4095", -1},
        BeyondTheMapCase{"MoreRoomsThanFloorPositions",
                         R"({"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 1, "useSeed": true},
                             "virtualMapGenerator": {"kind": "Digging", "createRooms": true, "minRooms": 13,
                               "maxRooms": 13, "maxRoomWidth": 1, "maxRoomHeight": 1}})",
                         "", 13},
        BeyondTheMapCase{"FiveSplitsOnTenByTen",
                         R"({"generator": {"MapWidth": 10, "MapHeight": 10, "seed": 1, "useSeed": true},
                             "virtualMapGenerator": {"kind": "BSP", "nSplits": 5}})",
                         "Room size too small to be created!", -1},
        BeyondTheMapCase{"SixSplitsOnALevelSizedMap",
                         R"({"generator": {"MapWidth": 15, "MapHeight": 15, "seed": 1, "useSeed": true},
                             "virtualMapGenerator": {"kind": "BSP", "nSplits": 6}})",
                         "", -1},
        BeyondTheMapCase{"SplitsOnALongNarrowMap",
                         R"({"generator": {"MapWidth": 1024, "MapHeight": 1, "seed": 1, "useSeed": true},
                             "virtualMapGenerator": {"kind": "BSP", "nSplits": 3}})",
                         "Room size too small to be created!", -1}),
    [](const ::testing::TestParamInfo<BeyondTheMapCase>& info) { return std::string(info.param.name); });

// The deepest tree on the smallest map cuts areas of no extent and places a room beyond the grid,
// which ends the generation with the grid's own error, as every seed of these settings does.
TEST(BeyondTheMapTest, TheDeepestTreeOnTheSmallestMapEndsWithTheGridsError) {
  ToolSettings settings = ParseSettings(
      R"({"generator": {"MapWidth": 1, "MapHeight": 1, "seed": 1, "useSeed": true},
          "virtualMapGenerator": {"kind": "BSP", "nSplits": 20}})",
      "deepest.json");
  EXPECT_THROW(RunVirtualGeneration(settings), DungeonGenerator::OutOfRangeError);
}

}  // namespace
}  // namespace korvane_tool
