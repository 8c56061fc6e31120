/*
 * Tests the lazy walks a map hands out over its dead ends, walkable cells and room cells. Each
 * walk filters its list as it advances, so a change made to the map during the walk affects the
 * cells not yet reached. The walks are used both in range-for loops and through MoveNext and
 * Current.
 */
#include "model/location_walk.h"

#include <gtest/gtest.h>

#include <ranges>

#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

using T = CellType;

static_assert(std::ranges::input_range<LocationWalk>);

std::vector<CellLocation> Collect(LocationWalk walk) {
  std::vector<CellLocation> out;
  for (CellLocation l : walk) out.push_back(l);
  return out;
}

// A 3 x 1 corridor: (1,1) - (3,1) - (5,1), open passages between them, walls elsewhere.
VirtualMap Corridor() {
  // Cells sit at odd coordinates and the passages between them at even ones, so a 3 x 1 map has
  // its cells at x = 1, 3 and 5.
  VirtualMap map(3, 1, 0);
  map.ResetToWalls();
  map.GetCell(2, 1)->SetType(T::EmptyPassage);
  map.GetCell(4, 1)->SetType(T::EmptyPassage);
  return map;
}

TEST(LocationWalk, WalksFilterTheirListsInOrder) {
  VirtualMap map = Corridor();
  EXPECT_EQ(Collect(map.DeadEndCellLocations()), (std::vector<CellLocation>{{1, 1}, {5, 1}}));
  EXPECT_EQ(Collect(map.WalkableLocations()), (std::vector<CellLocation>{{1, 1}, {3, 1}, {5, 1}}));
  map.GetCell(3, 1)->SetType(T::Rock);
  map.AddRoomCell(CellLocation(5, 1));
  map.AddRoomCell(CellLocation(1, 1));
  EXPECT_EQ(Collect(map.WalkableLocations()), (std::vector<CellLocation>{{1, 1}, {5, 1}}));
  // Room cells come in the order they were added, (5,1) first, while the walkable walk above keeps
  // grid order.
  EXPECT_EQ(Collect(map.RoomWalkableLocations()), (std::vector<CellLocation>{{5, 1}, {1, 1}}));
  EXPECT_EQ(map.GetWalkableLocation(), CellLocation(1, 1));
}

TEST(LocationWalk, ChangesDuringTheWalkShowInLaterAnswers) {
  VirtualMap map = Corridor();
  std::vector<CellLocation> seen;
  for (CellLocation l : map.DeadEndCellLocations()) {
    seen.push_back(l);
    // Closing the first dead end makes (3,1) a dead end before the walk reaches it, and closing
    // (4,1) then stops (5,1) from being one.
    if (l == CellLocation(1, 1)) map.GetCell(2, 1)->SetType(T::CorridorWall);
    if (l == CellLocation(3, 1)) map.GetCell(4, 1)->SetType(T::CorridorWall);
  }
  EXPECT_EQ(seen, (std::vector<CellLocation>{{1, 1}, {3, 1}}));
}

TEST(LocationWalk, CursorFormAndEmptyWalks) {
  VirtualMap map(2, 2, 0);
  map.ResetToRocks();
  // With nothing walkable the answer is (0,0), which is a valid location, so the result alone
  // doesn't tell a caller that none was found.
  EXPECT_EQ(map.GetWalkableLocation(), CellLocation(0, 0));
  LocationWalk walk = map.WalkableLocations();
  EXPECT_FALSE(walk.MoveNext());
  map.GetCell(3, 1)->SetType(T::CorridorFloorX);
  LocationWalk second = map.WalkableLocations();
  // Current is read only after a MoveNext that returned true.
  ASSERT_TRUE(second.MoveNext());
  EXPECT_EQ(second.Current(), CellLocation(3, 1));
  EXPECT_FALSE(second.MoveNext());
  EXPECT_TRUE(Collect(map.RoomWalkableLocations()).empty());
}

}  // namespace
}  // namespace DungeonGenerator
