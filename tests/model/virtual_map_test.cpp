/*
 * Checks the base of VirtualMap: grid size, resets, direction arithmetic, neighbour lookup and
 * bounds. A map of w x h cells is a grid of 2w + 1 by 2h + 1 positions, with cells where both
 * coordinates are odd, passages where one is odd, and columns where both are even. The constructor
 * leaves the grid empty, so a reset has to create the cells before operations that read them can
 * work. The static neighbour helpers know no grid and can return positions outside it, while
 * members such as GetTargetLocation check the bounds.
 */
#include "model/virtual_map.h"

#include <gtest/gtest.h>

#include <tuple>

#include "model/errors.h"

namespace DungeonGenerator {
namespace {

using D = DirectionType;

TEST(VirtualMap, ConstructionSizesTheGridAndLeavesItEmpty) {
  VirtualMap map(3, 2, 1);
  // Three cells across give 2 * 3 + 1 = 7 positions, and two cells up give 5.
  EXPECT_EQ(map.Width(), 7);
  EXPECT_EQ(map.Height(), 5);
  EXPECT_EQ(map.ActualWidth(), 3);
  EXPECT_EQ(map.ActualHeight(), 2);
  EXPECT_EQ(map.storey_number, 1);
  EXPECT_EQ(map.nDirections(), 4);
  EXPECT_EQ(map.directions, (std::vector<D>{D::North, D::East, D::South, D::West}));
  EXPECT_EQ(map.start, CellLocation::INVALID);
  EXPECT_EQ(map.end, CellLocation::INVALID);
  EXPECT_EQ(map.root, CellLocation::INVALID);
  EXPECT_FALSE(map.rooms.has_value());
  // A plain lookup gives null before the first reset; it does not throw.
  EXPECT_EQ(map.GetCell(1, 1), nullptr);
  // An unreset map refuses the operations that read cells instead of crashing.
  EXPECT_THROW(map.IsFloor(CellLocation(1, 1)), InvalidOperationError);
}

TEST(VirtualMap, ResetsFillEveryPositionInColumnOrder) {
  struct Case {
    bool rocks;
    CellType floor, passage;
  };
  for (const Case& c : {Case{true, CellType::Rock, CellType::EmptyPassage},
                        Case{false, CellType::CorridorFloor, CellType::CorridorWall}}) {
    VirtualMap map(3, 2, 0);
    c.rocks ? map.ResetToRocks() : map.ResetToWalls();
    // The 7 x 5 grid has 35 positions: 3 * 2 = 6 cells, 4 * 3 = 12 columns, and the 17 passages
    // that remain.
    EXPECT_EQ(map.floorCells.size(), 6u);
    EXPECT_EQ(map.borderCells.size(), 17u);
    EXPECT_EQ(map.noneCells.size(), 12u);
    EXPECT_EQ(map.floorCells[0], CellLocation(1, 1));
    // The y coordinate runs fastest, so (1,3) comes before (3,1). Random picks index into this
    // order, so changing it would change what a seed yields.
    EXPECT_EQ(map.floorCells[1], CellLocation(1, 3));
    EXPECT_EQ(map.floorCells[2], CellLocation(3, 1));
    EXPECT_EQ(map.borderCells[0], CellLocation(0, 1));
    EXPECT_EQ(map.noneCells[1], CellLocation(0, 2));
    for (CellLocation l : map.floorCells) EXPECT_EQ(map.GetCell(l)->Type(), c.floor);
    for (CellLocation l : map.borderCells) EXPECT_EQ(map.GetCell(l)->Type(), c.passage);
    for (CellLocation l : map.noneCells) EXPECT_EQ(map.GetCell(l)->Type(), CellType::None);
    for (CellPtr cell : map.GetAllCells()) {
      ASSERT_NE(cell, nullptr);
      EXPECT_FALSE(cell->visited);
      EXPECT_EQ(cell->instances.size(), 1u);
    }
  }
}

TEST(VirtualMap, DirectionTurns) {
  VirtualMap map(2, 2, 0);
  // Turns wrap in both directions and may exceed a full circle. West has index 3, and 3 - 5 = -2
  // wraps to 2, which is South; North turned by 7 ends at index 3, West.
  const std::vector<std::tuple<D, int, D>> cases = {
      {D::North, -1, D::West}, {D::West, 1, D::North},  {D::North, 1, D::East},
      {D::South, 2, D::North}, {D::East, -3, D::South}, {D::North, 7, D::West},
      {D::West, -5, D::South}, {D::East, 0, D::East},   {D::North, -7, D::East},
  };
  for (const auto& [dir, delta, expected] : cases) {
    EXPECT_EQ(map.GetDirectionClockwise(dir, delta), expected) << static_cast<int>(dir) << " " << delta;
  }
  EXPECT_EQ(map.GetDirectionOpposite(D::East), D::West);
  EXPECT_EQ(map.GetDirectionOpposite(D::North), D::South);
}

TEST(VirtualMap, DirectionBetweenNeighbours) {
  // Equal locations give None. When both coordinates differ, as from (1,1) to (3,5), the x
  // difference decides, hence East.
  const std::vector<std::tuple<CellLocation, CellLocation, D>> cases = {
      {{1, 1}, {3, 1}, D::East},  {{3, 1}, {1, 1}, D::West}, {{1, 3}, {1, 1}, D::South},
      {{1, 1}, {1, 3}, D::North}, {{1, 1}, {1, 1}, D::None}, {{1, 1}, {3, 5}, D::East},
  };
  for (const auto& [a, b, expected] : cases) {
    EXPECT_EQ(VirtualMap::GetDirectionBetweenNeighbours(a, b), expected) << a.ToString() << b.ToString();
  }
}

TEST(VirtualMap, NeighboursAndBounds) {
  VirtualMap map(3, 2, 0);
  const CellLocation l(1, 1);
  EXPECT_EQ(VirtualMap::GetNeighbourCellLocationAtStep(l, D::North, 3), CellLocation(1, 4));
  EXPECT_EQ(VirtualMap::GetNeighbourCellLocation(l, D::West), CellLocation(0, 1));
  // The same type is two steps away, and nothing stops the result from leaving the grid.
  EXPECT_EQ(VirtualMap::GetNeighbourCellLocationOfSameType(l, D::South), CellLocation(1, -1));
  EXPECT_THROW(VirtualMap::GetNeighbourCellLocationAtStep(l, D::None, 1), InvalidOperationError);
  // The order is North, East, South, West, as in the direction table.
  EXPECT_EQ(VirtualMap::GetAllNeighbours(l), (std::vector<CellLocation>{{1, 2}, {2, 1}, {1, 0}, {0, 1}}));
  EXPECT_EQ(VirtualMap::GetAllSameNeighbours(l),
            (std::vector<CellLocation>{{1, 3}, {3, 1}, {1, -1}, {-1, 1}}));

  // Valid coordinates run from 0 to 6 and from 0 to 4. A position outside them does not belong to
  // the perimeter, so no row has both answers true.
  const std::vector<std::tuple<CellLocation, bool, bool>> bounds = {
      {{0, 0}, false, true}, {{6, 4}, false, true}, {{3, 2}, false, false},
      {{7, 1}, true, false}, {{1, 5}, true, false}, {{-1, 1}, true, false},
  };
  for (const auto& [p, outside, perimeter] : bounds) {
    EXPECT_EQ(map.LocationIsOutsideBounds(p), outside) << p.ToString();
    EXPECT_EQ(map.LocationIsInPerimeter(p), perimeter) << p.ToString();
  }
  // The cell below would be (1,-1), outside the grid, so INVALID comes back in place of an error.
  EXPECT_EQ(map.GetTargetLocation(l, D::South), CellLocation::INVALID);
  EXPECT_EQ(map.GetTargetLocation(l, D::East), CellLocation(3, 1));
  EXPECT_FALSE(map.HasAdjacentCellInDirection(CellLocation(5, 1), D::East));
  EXPECT_TRUE(map.HasAdjacentCellInDirection(CellLocation(5, 1), D::West));
  // A missing direction is an error even when the location itself is outside the grid; it does not
  // turn into a plain false.
  EXPECT_THROW(map.HasAdjacentCellInDirection(CellLocation(-5, 1), D::None), InvalidOperationError);
  EXPECT_TRUE(VirtualMap::CompareLocations(l, CellLocation(1, 1)));
  // Grid coordinates are halved, since one cell spans two grid steps, and the storey is passed
  // through unchanged.
  EXPECT_EQ(map.GetActualLocation(CellLocation(3, 5), 2), (MetricLocation{1.5f, 2.5f, 2}));
  EXPECT_EQ(VirtualMap::Min(4, 2), 2);
}

TEST(VirtualMap, CellsOutsideTheGridAreOutOfRange) {
  VirtualMap map(2, 2, 0);
  map.ResetToRocks();
  // Two cells across give 5 positions, so 5 is the first index past the end.
  EXPECT_THROW(map.GetCell(5, 1), OutOfRangeError);
  EXPECT_THROW(map.GetCell(CellLocation(1, -1)), OutOfRangeError);
  // The positions West and South of (0,0) lie outside the grid, and IsDeadEnd does not skip them
  // as HasAdjacentDoor does.
  EXPECT_THROW(map.IsDeadEnd(CellLocation(0, 0), false), OutOfRangeError);
}

TEST(VirtualMap, SetupDirectionsReplacesTheTurningTable) {
  VirtualMap map(2, 2, 0);
  map.SetupDirections({D::North, D::South});
  EXPECT_EQ(map.nDirections(), 2);
  // The table now has two entries, so one step on from North is South instead of East.
  EXPECT_EQ(map.GetDirectionClockwise(D::North, 1), D::South);
  map.SetupDirections({});
  // An empty table leaves nothing to wrap around, so the turn is refused.
  EXPECT_THROW(map.GetDirectionClockwise(D::North, 1), InvalidOperationError);
}

}  // namespace
}  // namespace DungeonGenerator
