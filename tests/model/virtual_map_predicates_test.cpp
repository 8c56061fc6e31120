/*
 * Checks the questions VirtualMap answers about a position from its surroundings: dead ends,
 * enclosed cells, nearby floors and doors, and passages or columns that may be dropped. The table
 * tests set types around one position by hand and compare the answer with the row, without carving
 * corridors. The answers read the current cell types, connection lists and rooms, so a type left
 * by an earlier step counts in the next one. Some steps build on that, others close the passages
 * or build a new map to avoid it.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "model/errors.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

using D = DirectionType;
using T = CellType;

// Sets the four passages around l (North, East, South, West).
void SetPassages(VirtualMap& map, CellLocation l, T north, T east, T south, T west) {
  // The order must match kDirections, since both arrays are read with the same index. The four
  // passages have to lie in the grid, as GetCell throws outside it.
  const T types[] = {north, east, south, west};
  for (int i = 0; i < 4; ++i)
    map.GetCell(VirtualMap::GetNeighbourCellLocation(l, kDirections[i]))->SetType(types[i]);
}

TEST(VirtualMapPredicates, DeadEndCountsOpenPassagesAndOptionallyDoors) {
  VirtualMap map(3, 3, 0);
  map.ResetToWalls();
  const CellLocation l(3, 3);
  struct Case {
    T n, e, s, w;
    bool withoutDoors, withDoors;
  };
  // A dead end has exactly one way out, and doors count as ways out when the second argument is
  // true. An open North passage with a door at East is one way without doors but two with them, so
  // the answers differ. A cell with no way out is not a dead end.
  const std::vector<Case> cases = {
      {T::EmptyPassage, T::CorridorWall, T::CorridorWall, T::CorridorWall, true, true},
      {T::EmptyPassage, T::Door, T::CorridorWall, T::CorridorWall, true, false},
      {T::DoorVertical, T::CorridorWall, T::RoomWall, T::CorridorWall, false, true},
      {T::EmptyPassage, T::EmptyPassage, T::CorridorWall, T::CorridorWall, false, false},
      {T::CorridorWall, T::CorridorWall, T::CorridorWall, T::CorridorWall, false, false},
  };
  for (const Case& c : cases) {
    SetPassages(map, l, c.n, c.e, c.s, c.w);
    EXPECT_EQ(map.IsDeadEnd(l, false), c.withoutDoors);
    EXPECT_EQ(map.IsDeadEnd(l, true), c.withDoors);
  }
}

TEST(VirtualMapPredicates, DeadEndDirectionIsTheOpenPassage) {
  VirtualMap map(3, 3, 0);
  map.ResetToWalls();
  const CellLocation l(3, 3);
  for (D d : kDirections) {
    // Closes the passage opened in the previous round; otherwise two would be open and the call
    // would throw, as it does after the loop.
    SetPassages(map, l, T::CorridorWall, T::CorridorWall, T::CorridorWall, T::CorridorWall);
    map.GetCell(VirtualMap::GetNeighbourCellLocation(l, d))->SetType(T::EmptyPassage);
    EXPECT_EQ(map.CalculateDeadEndCorridorDirection(l), d);
  }
  SetPassages(map, l, T::EmptyPassage, T::EmptyPassage, T::CorridorWall, T::CorridorWall);
  EXPECT_THROW(map.CalculateDeadEndCorridorDirection(l), InvalidOperationError);
}

TEST(VirtualMapPredicates, SurroundedByWallsNeedsClosedPassagesAndNoConnection) {
  VirtualMap map(3, 3, 0);
  map.ResetToWalls();
  const CellLocation l(3, 3);
  EXPECT_TRUE(map.IsSurroundedByWalls(l));
  EXPECT_FALSE(map.IsDoorable(l));
  // Pushed straight into the list, on one side, so that the passages stay closed and the
  // connection alone changes both answers.
  map.GetCell(l)->connectedCells->push_back(CellLocation(3, 5));
  EXPECT_FALSE(map.IsSurroundedByWalls(l));
  EXPECT_TRUE(map.IsDoorable(l));
  // With the list empty again, the next answers depend on the passage alone.
  map.GetCell(l)->connectedCells->clear();
  map.GetCell(3, 4)->SetType(T::EmptyPassage);
  EXPECT_FALSE(map.IsSurroundedByWalls(l));
  // A door does not open the position.
  map.GetCell(3, 4)->SetType(T::Door);
  EXPECT_TRUE(map.IsSurroundedByWalls(l));
}

TEST(VirtualMapPredicates, AdjacentRockFloorAndDoor) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  // South of (1,1) lies outside the grid, which counts as rock.
  EXPECT_TRUE(map.AdjacentCellInDirectionIsRock(CellLocation(1, 1), D::South));
  // On a rock map every passage is open, so the neighbour is not enclosed.
  EXPECT_FALSE(map.AdjacentCellInDirectionIsRock(CellLocation(1, 1), D::North));
  VirtualMap walls(3, 3, 0);
  walls.ResetToWalls();
  // ResetToWalls makes (1,3) a corridor floor, yet it counts as rock here because its passages are
  // closed: enclosure decides, not the cell type.
  EXPECT_TRUE(walls.AdjacentCellInDirectionIsRock(CellLocation(1, 1), D::North));

  EXPECT_FALSE(map.HasAdjacentFloor(CellLocation(1, 1)));
  // A floor is looked for two steps away, at the neighbouring cell, whereas the door further down
  // is found one step away, in the passage.
  map.GetCell(1, 3)->SetType(T::RoomFloorInside);
  EXPECT_TRUE(map.HasAdjacentFloor(CellLocation(1, 1)));
  EXPECT_FALSE(map.HasAdjacentDoor(CellLocation(1, 1)));
  map.GetCell(0, 1)->SetType(T::DoorHorizontalBottom);
  EXPECT_TRUE(map.HasAdjacentDoor(CellLocation(1, 1)));
  // From a column position on the edge, positions outside the grid are skipped.
  EXPECT_TRUE(map.HasAdjacentDoor(CellLocation(0, 0)));
}

TEST(VirtualMapPredicates, PassageRemovableWhenNoFloorTouchesIt) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  // A wall or an open passage can go while the cells it separates are still rock. A dug floor
  // beside it keeps it, and a door stays even between rocks.
  const std::vector<std::tuple<T, T, bool>> cases = {
      // passage type, floor type of its two floor neighbours, removable
      {T::EmptyPassage, T::Rock, true},
      {T::CorridorWall, T::Rock, true},
      {T::RoomWallT, T::Rock, true},
      {T::Door, T::Rock, false},
      {T::CorridorWall, T::CorridorFloor, false},
      {T::EmptyPassage, T::RoomFloorCorner, false},
  };
  const CellLocation passage(1, 2);
  for (const auto& [passageType, floorType, removable] : cases) {
    map.GetCell(passage)->SetType(passageType);
    map.GetCell(1, 1)->SetType(floorType);
    map.GetCell(1, 3)->SetType(floorType);
    EXPECT_EQ(map.IsPassageRemovable(passage), removable) << static_cast<int>(passageType);
  }
  // On the edge, the position outside the grid is skipped.
  EXPECT_FALSE(map.IsPassageRemovable(CellLocation(0, 3)));
  // Until here (1,3) still held the room floor corner from the last table row, which is what kept
  // the passage (0,3).
  map.GetCell(1, 3)->SetType(T::Rock);
  EXPECT_TRUE(map.IsPassageRemovable(CellLocation(0, 3)));
}

// Column (2,2) of a 3 x 3 map with all four floor neighbours dug, so a wall around it is never
// removable.
VirtualMap ColumnFixture() {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  for (CellLocation l : map.floorCells) map.GetCell(l)->SetType(T::CorridorFloor);
  return map;
}

TEST(VirtualMapPredicates, ColumnRemovableCases) {
  struct Case {
    T n, e, s, w;
    bool drawCorners;
    bool removable;
  };
  // Rock in a passage counts as no wall, so the R, O, R, O row is removable like the one with four
  // open passages.
  const T W = T::CorridorWall, O = T::EmptyPassage, R = T::Rock;
  // With drawCorners false the column can go when it has no walls, or walls at North and East,
  // East and South, or South and West. A lone North wall, North with South, or three walls keep
  // it. With drawCorners true the same North and East pair keeps it. A door counts as a wall in
  // such a pair.
  const std::vector<Case> cases = {
      {O, O, O, O, false, true},  {R, O, R, O, false, true},  {W, W, O, O, false, true},
      {O, W, W, O, false, true},  {O, O, W, W, false, true},  {W, O, O, W, false, false},
      {W, O, W, O, false, false}, {W, W, O, O, true, false},  {T::Door, W, O, O, false, true},
      {W, O, O, O, false, false}, {W, W, W, O, false, false},
  };
  for (const Case& c : cases) {
    VirtualMap map = ColumnFixture();
    SetPassages(map, CellLocation(2, 2), c.n, c.e, c.s, c.w);
    EXPECT_EQ(map.IsColumnRemovable(CellLocation(2, 2), c.drawCorners, false), c.removable)
        << static_cast<int>(c.n) << static_cast<int>(c.e) << static_cast<int>(c.s) << static_cast<int>(c.w);
  }
}

TEST(VirtualMapPredicates, ColumnRemovableRespectsTypeRoomsAndTheGridEdge) {
  VirtualMap map = ColumnFixture();
  const CellLocation column(2, 2);
  map.GetCell(column)->SetType(T::CorridorColumn);
  // The four passages are open, so the column's own type is what keeps it.
  EXPECT_FALSE(map.IsColumnRemovable(column, false, false));
  map.GetCell(column)->SetType(T::None);
  map.rooms.emplace();
  map.rooms->push_back(std::make_shared<VirtualRoom>(1, 1, CellLocation(1, 1)));
  // (2,2) is outside the 1 x 1 floor rectangle; a 2 x 2 room covers it.
  EXPECT_TRUE(map.IsColumnRemovable(column, false, true));
  // Each further cell adds two grid steps, so a 2 x 2 room at (1,1) reaches to (3,3) and has (2,2)
  // inside.
  map.rooms->push_back(std::make_shared<VirtualRoom>(2, 2, CellLocation(1, 1)));
  EXPECT_FALSE(map.IsColumnRemovable(column, false, true));
  // With the last argument false the rooms are not consulted, though the list still holds both.
  EXPECT_TRUE(map.IsColumnRemovable(column, false, false));

  // A corner column: West and South lie outside; North and East walls still make a pair.
  VirtualMap edge = ColumnFixture();
  edge.GetCell(0, 1)->SetType(T::CorridorWall);
  edge.GetCell(1, 0)->SetType(T::CorridorWall);
  EXPECT_TRUE(edge.IsColumnRemovable(CellLocation(0, 0), false, false));
}

}  // namespace
}  // namespace DungeonGenerator
