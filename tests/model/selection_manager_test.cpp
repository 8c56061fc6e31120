/*
 * Pins down the table that maps a selection category to its cell types: the contents and order of
 * chosen rows, the number of filled categories, and the failure for values outside the
 * enumeration. GetCellTypes hands out a reference into shared static storage, so the tests also
 * check that the reference stays the same between calls and remains readable after
 * CreateSelectionDictionary has rebuilt the table.
 */
#include "model/selection_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/errors.h"

namespace DungeonGenerator {
namespace {

using T = CellType;
using S = SelectionObjectType;

bool Has(const std::vector<CellType>& types, CellType t) {
  return std::find(types.begin(), types.end(), t) != types.end();
}

TEST(SelectionManager, AllListsEveryCellTypeAscending) {
  const std::vector<CellType>& all = SelectionManager::GetCellTypes(S::All);
  ASSERT_EQ(all.size(), 46u);
  // Comparing position with numeric value rules out gaps, duplicates and a different order in one
  // go.
  for (int i = 0; i < 46; ++i) EXPECT_EQ(static_cast<int>(all[static_cast<std::size_t>(i)]), i);
}

TEST(SelectionManager, RowsInTableOrder) {
  const std::vector<std::pair<S, std::vector<T>>> rows = {
      {S::Walls, {T::RoomWall, T::CorridorWall, T::PerimeterWall}},
      {S::Ceilings, {T::RoomCeiling, T::CorridorCeiling}},
      {S::Rooms,
       {T::RoomWall, T::RoomColumn, T::RoomFloor, T::RoomFloorInside, T::RoomFloorBorder, T::RoomFloorCorner,
        T::RoomCeiling, T::Door, T::RoomDoor, T::PassageColumn}},
      {S::Corridors,
       {T::CorridorWall, T::CorridorFloor, T::CorridorFloorU, T::CorridorFloorI, T::CorridorFloorL,
        T::CorridorFloorT, T::CorridorFloorX, T::CorridorColumn, T::CorridorCeiling}},
      {S::Unwalkable,
       {T::Rock, T::RoomWall, T::CorridorWall, T::CorridorColumn, T::InsideRoomColumn, T::RoomColumn,
        T::PassageColumn, T::PerimeterWall, T::PerimeterColumn}},
      {S::RoomFloors, {T::RoomFloor}},
      {S::Perimeter, {T::PerimeterWall, T::PerimeterColumn}},
      {S::Ladders, {T::Ladder, T::Ladder2}},
  };
  // Vector equality is sensitive to order, so reordering a row in the table fails here even if its
  // members stay the same.
  for (const auto& [category, types] : rows) {
    EXPECT_EQ(SelectionManager::GetCellTypes(category), types) << static_cast<int>(category);
  }
  // Value 23 throws in the last test, so reaching a count of 23 means that the values 0 to 22 each
  // have a list that is not empty.
  std::size_t counted = 0;
  for (int c = 0; c < kSelectionObjectTypeCount; ++c) {
    counted += SelectionManager::GetCellTypes(static_cast<S>(c)).empty() ? 0 : 1;
  }
  EXPECT_EQ(counted, 23u);
}

TEST(SelectionManager, CategoriesHoldOnlyTheNamedKinds) {
  EXPECT_TRUE(Has(SelectionManager::GetCellTypes(S::Walkable), T::Door));
  // Membership goes by the exact type: a vertical door is not walkable although Door is.
  EXPECT_FALSE(Has(SelectionManager::GetCellTypes(S::Walkable), T::DoorVertical));
  const std::vector<CellType>& rooms = SelectionManager::GetCellTypes(S::Rooms);
  EXPECT_TRUE(Has(rooms, T::PassageColumn));
  EXPECT_TRUE(Has(rooms, T::RoomCeiling));
  for (T t : {T::RoomWallU, T::RoomWallO, T::RoomWallI, T::RoomWallL, T::RoomWallT, T::RoomWallX}) {
    EXPECT_FALSE(Has(rooms, t));
  }
  EXPECT_EQ(SelectionManager::GetCellTypes(S::Floors).size(), 10u);
  EXPECT_EQ(SelectionManager::GetCellTypes(S::Walkable).size(), 12u);
}

TEST(SelectionManager, SameArrayEveryCallAndAfterARebuild) {
  // The address is kept, not a copy, because identity between calls is what is tested.
  const std::vector<CellType>* first = &SelectionManager::GetCellTypes(S::Doors);
  EXPECT_EQ(first, &SelectionManager::GetCellTypes(S::Doors));
  EXPECT_EQ(*first, (std::vector<CellType>{T::Door, T::RoomDoor}));
  SelectionManager::CreateSelectionDictionary();
  // The array handed out before the rebuild is still readable.
  EXPECT_EQ(*first, (std::vector<CellType>{T::Door, T::RoomDoor}));
  // Contents are compared here, not addresses, so a rebuild may place the list elsewhere.
  EXPECT_EQ(SelectionManager::GetCellTypes(S::Doors), *first);
}

TEST(SelectionManager, UnknownCategoryIsAMissingKey) {
  EXPECT_THROW(SelectionManager::GetCellTypes(static_cast<S>(23)), OutOfRangeError);
  EXPECT_THROW(SelectionManager::GetCellTypes(static_cast<S>(-1)), OutOfRangeError);
}

}  // namespace
}  // namespace DungeonGenerator
