/*
 * Checks that removing a selection category from a cell takes out each stacked piece whose type is
 * in that category and keeps the others in order. The pieces are stacked with AddCellInstance, and
 * the remaining types are read back through the cell's instances.
 */
#include <gtest/gtest.h>

#include "model/selection_manager.h"
#include "model/virtual_cell.h"

namespace DungeonGenerator {
namespace {

using T = CellType;
using S = SelectionObjectType;
using D = DirectionType;

std::vector<T> Types(const VirtualCell& cell) {
  std::vector<T> out;
  for (const PieceRef ci : cell.instances) out.push_back(ci->type);
  return out;
}

TEST(VirtualCellSelection, RemovesEveryPieceOfTheCategory) {
  struct Case {
    std::vector<T> before;
    S category;
    std::vector<T> after;
  };
  // The rows cover an emptied cell, repeated and scattered matches, no match, and a near miss:
  // DoorVertical survives Walkable, which takes Door and RoomDoor.
  const std::vector<Case> cases = {
      {{T::CorridorFloor}, S::Floors, {}},
      {{T::RoomFloorInside, T::Ladder, T::RoomCeiling, T::Ladder2, T::Ladder},
       S::Ladders,
       {T::RoomFloorInside, T::RoomCeiling}},
      {{T::CorridorFloorL, T::CorridorCeiling}, S::Rooms, {T::CorridorFloorL, T::CorridorCeiling}},
      {{T::Door, T::DoorVertical, T::RoomDoor}, S::Walkable, {T::DoorVertical}},
      {{T::RoomWallX, T::Rock}, S::All, {}},
  };
  for (const Case& c : cases) {
    VirtualCell cell(CellLocation(1, 1));
    for (T t : c.before) cell.AddCellInstance(t, D::North);
    cell.RemoveCellInstancesOfTypesInSelection(c.category);
    EXPECT_EQ(Types(cell), c.after) << static_cast<int>(c.category);
  }
}

TEST(VirtualCellSelection, RemovingTheOnlyFloorLeavesTypeNone) {
  VirtualCell cell(CellLocation(3, 3));
  cell.SetType(T::RoomFloor);
  cell.RemoveCellInstancesOfTypesInSelection(S::RoomFloors);
  EXPECT_TRUE(cell.instances.empty());
  // With no piece left, Type falls back to None and does not throw.
  EXPECT_EQ(cell.Type(), T::None);
}

}  // namespace
}  // namespace DungeonGenerator
