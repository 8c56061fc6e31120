#include "generation/room_placement_search.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "room_test_maps.h"

namespace DungeonGenerator {
namespace {

TEST(RoomPlacementSearch, PositionScoreSumsItsThreeTerms) {
  // (1,3) open corridor; (3,3) walled off next to floors; (5,3) rock next to a floor; (1,1) room
  // floor; (3,1) walled off.
  VirtualMap map = room_test::DrawnMap({
      "+-+-+-+",
      "|o o|#|",
      "+-+-+-+",
      "|r|o|o|",
      "+-+-+-+",
  });
  const std::vector<std::tuple<CellLocation, std::int64_t, std::int64_t>> cases = {
      // position, score without transversal, score with it
      {{1, 3}, 3, 0},
      {{5, 3}, 1, 4},
      {{1, 1}, 1 + 3 + 100, 1 + 100},
      {{5, 1}, 1 + 3, 1},
  };
  for (const auto& [l, plain, transversal] : cases) {
    EXPECT_EQ(RoomPlacementPositionScore(map, l, false), plain) << l.ToString();
    EXPECT_EQ(RoomPlacementPositionScore(map, l, true), transversal) << l.ToString();
  }
}

TEST(RoomPlacementSearch, ListedTwiceCountsOnceAndUnlistedPositionsAreInvalid) {
  VirtualMap map(3, 1, 0);
  map.ResetToRocks();
  // Every position is rock with no floor next to it: each scores 3 only with transversal.
  EXPECT_EQ(FindBestRoomCorners(map, 2, 1, true), (std::vector<CellLocation>{{1, 1}, {3, 1}}));
  map.floorCells.Add({1, 1});
  EXPECT_EQ(FindBestRoomCorners(map, 2, 1, true), (std::vector<CellLocation>{{1, 1}, {3, 1}, {1, 1}}));
  map.floorCells.RemoveFirst({3, 1});
  EXPECT_EQ(FindBestRoomCorners(map, 2, 1, true), (std::vector<CellLocation>{}));
  EXPECT_EQ(FindBestRoomCorners(map, 1, 1, true), (std::vector<CellLocation>{{1, 1}, {5, 1}, {1, 1}}));
}

}  // namespace
}  // namespace DungeonGenerator
