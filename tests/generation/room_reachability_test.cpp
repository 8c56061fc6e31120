/*
 * Compares the precomputed reachability answers with the map's own path search. Compute reads a
 * whole map once, and Join then keeps the answers current as single connections are added. Random
 * mazes cover the general case, a small drawn map the edge cases.
 */
#include "generation/room_reachability.h"

#include <gtest/gtest.h>

#include "room_test_maps.h"

namespace DungeonGenerator {
namespace {

void ExpectSameAnswersAsThePathSearch(const VirtualMap& map, RoomReachability& reach, std::uint32_t seed) {
  for (CellLocation from : map.floorCells) {
    for (CellLocation e : map.floorCells) {
      // A failed assertion leaves just this helper; the calling test carries on.
      ASSERT_EQ(reach.Reaches(from, e), map.ExistsPathBetweenLocations(from, e))
          << "seed " << seed << " from " << from.ToString() << " to " << e.ToString();
    }
  }
}

TEST(RoomReachability, AnswersAsThePathSearchDoesOnRandomMapsAsDoorsAreAdded) {
  // Shared by all 40 maps, so Compute must also discard what the previous map left behind.
  RoomReachability reach;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    room_test::TestDice dice(seed + 500);
    VirtualMap map = room_test::RandomMaze(seed, 1 + dice.Below(7), 1 + dice.Below(7));
    reach.Compute(map);
    ExpectSameAnswersAsThePathSearch(map, reach, seed);
    // New connections between random neighbours, as doors make them.
    for (int k = 0; k < 4; ++k) {
      const CellLocation a = map.floorCells[static_cast<std::size_t>(
          dice.Below(static_cast<std::int32_t>(map.floorCells.size())))];
      const CellLocation b = map.GetTargetLocation(a, kDirections[dice.Below(4)]);
      // A neighbour beyond the edge is skipped, so a 1 x 1 map gets no new connection.
      if (!b.isValid()) continue;
      map.ConnectCells(a, b);
      // Both calls are needed: the path search reads the map, while reach learns of the link only
      // through Join.
      reach.Join(a, b);
    }
    ExpectSameAnswersAsThePathSearch(map, reach, seed);
  }
}

TEST(RoomReachability, StartCountsOnlyWithAConnectionAndOutsideIsNeverReached) {
  VirtualMap map = room_test::DrawnMap({
      "+-+-+-+",
      "|o o|o|",
      "+-+-+-+",
  });
  RoomReachability reach;
  reach.Compute(map);
  // An unconnected floor does not even reach itself; the link added below changes that.
  EXPECT_FALSE(reach.Reaches({5, 1}, {5, 1}));
  EXPECT_FALSE(reach.Reaches({5, 1}, {1, 1}));
  EXPECT_TRUE(reach.Reaches({1, 1}, {1, 1}));
  EXPECT_TRUE(reach.Reaches({1, 1}, {3, 1}));
  EXPECT_FALSE(reach.Reaches({1, 1}, {5, 1}));
  EXPECT_FALSE(reach.Reaches({1, 1}, {-1, -1}));
  EXPECT_FALSE(reach.Reaches({1, 1}, {99, 1}));
  map.ConnectCells({3, 1}, {5, 1});
  reach.Join({3, 1}, {5, 1});
  EXPECT_TRUE(reach.Reaches({5, 1}, {5, 1}));
  EXPECT_TRUE(reach.Reaches({1, 1}, {5, 1}));
}

}  // namespace
}  // namespace DungeonGenerator
