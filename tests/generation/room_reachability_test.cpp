#include "generation/room_reachability.h"

#include <gtest/gtest.h>

#include "room_test_maps.h"

namespace DungeonGenerator {
namespace {

TEST(RoomReachability, AnswersAsThePathSearchDoesOnRandomMaps) {
  RoomReachability reach;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    room_test::TestDice dice(seed + 500);
    VirtualMap map = room_test::RandomMaze(seed, 1 + dice.Below(7), 1 + dice.Below(7));
    for (CellLocation from : map.floorCells) {
      reach.Compute(map, from);
      for (CellLocation e : map.floorCells) {
        ASSERT_EQ(reach.Reaches(e), map.ExistsPathBetweenLocations(from, e))
            << "seed " << seed << " from " << from.ToString() << " to " << e.ToString();
      }
    }
  }
}

TEST(RoomReachability, StartCountsOnlyWithAConnectionAndOutsideIsNeverReached) {
  VirtualMap map = room_test::DrawnMap({
      "+-+-+-+",
      "|o o|o|",
      "+-+-+-+",
  });
  RoomReachability reach;
  reach.Compute(map, {5, 1});
  EXPECT_FALSE(reach.Reaches({5, 1}));
  EXPECT_FALSE(reach.Reaches({1, 1}));
  reach.Compute(map, {1, 1});
  EXPECT_TRUE(reach.Reaches({1, 1}));
  EXPECT_TRUE(reach.Reaches({3, 1}));
  EXPECT_FALSE(reach.Reaches({5, 1}));
  EXPECT_FALSE(reach.Reaches({-1, -1}));
  EXPECT_FALSE(reach.Reaches({99, 1}));
}

}  // namespace
}  // namespace DungeonGenerator
