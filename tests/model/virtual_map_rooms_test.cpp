/*
 * Checks how VirtualMap answers questions about rooms, which rest on separate records: the room
 * list, a room's rectangle, a room's own cell list and the map's list of room cells. Position
 * queries go by the rectangle, while the same-room comparison goes by the cell lists. The shared
 * map has one room with its cells listed and one without, so the two kinds of answer come apart.
 */
#include <gtest/gtest.h>

#include "model/errors.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

// A 5 x 5 map with two rooms: a 2 x 1 room at (3,5) holding both of its positions and a 1 x 1
// room at (7,7) holding none.
VirtualMap MapWithRooms() {
  VirtualMap map(5, 5, 0);
  map.ResetToRocks();
  auto first = std::make_shared<VirtualRoom>(2, 1, CellLocation(3, 5));
  auto second = std::make_shared<VirtualRoom>(1, 1, CellLocation(7, 7));
  second->sequentialId = 1;
  for (CellLocation l : {CellLocation(3, 5), CellLocation(5, 5)}) {
    // The map's room cells and the room's own cells are two lists, and the tests need both filled.
    map.AddRoomCell(l);
    first->cells.Add(l);
  }
  // The list is optional and starts without a value, so it has to be created before a room can be
  // pushed.
  map.rooms.emplace();
  map.rooms->push_back(first);
  map.rooms->push_back(second);
  return map;
}

TEST(VirtualMapRooms, AddRoomCellListsAndRetypes) {
  VirtualMap map = MapWithRooms();
  EXPECT_EQ(map.roomCells.Items(), (std::vector<CellLocation>{{3, 5}, {5, 5}}));
  EXPECT_TRUE(map.IsRoomFloor(CellLocation(3, 5)));
  EXPECT_TRUE(map.IsFloor(CellLocation(3, 5)));
  // IsRoomFloor accepts the plain room floor but not this corner type; IsFloor accepts both.
  map.GetCell(5, 5)->SetType(CellType::RoomFloorCorner);
  EXPECT_FALSE(map.IsRoomFloor(CellLocation(5, 5)));
  EXPECT_TRUE(map.IsFloor(CellLocation(5, 5)));
}

TEST(VirtualMapRooms, RoomListQueries) {
  VirtualMap map = MapWithRooms();
  EXPECT_TRUE(map.HasRooms());
  // Comparing addresses shows that the stored room itself comes back, not a copy.
  EXPECT_EQ(&map.GetRoom(1), map.rooms->at(1).get());
  EXPECT_THROW(map.GetRoom(2), OutOfRangeError);
  EXPECT_THROW(map.GetRoom(-1), OutOfRangeError);

  // The 2 x 1 room at (3,5) spans (3,5) to (5,5), so the passage (4,5) is inside and the border
  // runs around it from (2,4) to (6,6). The border of the room at (7,7) runs from (6,6) to (8,8).
  const std::vector<std::tuple<CellLocation, bool, bool>> cases = {
      {{3, 5}, true, false}, {{4, 5}, true, false}, {{7, 7}, true, false},  {{2, 4}, false, true},
      {{6, 5}, false, true}, {{8, 8}, false, true}, {{1, 1}, false, false},
  };
  for (const auto& [l, inRoom, onBorder] : cases) {
    EXPECT_EQ(map.IsInRoom(l), inRoom) << l.ToString();
    EXPECT_EQ(map.IsOnRoomBorder(l), onBorder) << l.ToString();
  }
}

TEST(VirtualMapRooms, CellsAreInTheSameRoomComparesTheListingRooms) {
  VirtualMap map = MapWithRooms();
  const std::vector<std::tuple<CellLocation, CellLocation, bool>> cases = {
      {{3, 5}, {5, 5}, true},
      {{3, 5}, {1, 1}, false},
      // Inside the second room's rectangle but not in its cell list: counts as no room.
      {{7, 7}, {1, 1}, true},
      {{1, 1}, {9, 9}, true},
  };
  for (const auto& [a, b, same] : cases) EXPECT_EQ(map.CellsAreInTheSameRoom(a, b), same) << a.ToString();
}

TEST(VirtualMapRooms, WithoutARoomListEverythingIsOutsideRooms) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  EXPECT_FALSE(map.HasRooms());
  EXPECT_FALSE(map.IsInRoom(CellLocation(1, 1)));
  EXPECT_FALSE(map.IsOnRoomBorder(CellLocation(0, 0)));
  // Neither position is in a room, which counts as being in the same one.
  EXPECT_TRUE(map.CellsAreInTheSameRoom(CellLocation(1, 1), CellLocation(5, 5)));
  EXPECT_THROW(map.GetRoom(0), OutOfRangeError);
  map.rooms.emplace();
  // A list that exists but is empty counts as no rooms, like an absent one.
  EXPECT_FALSE(map.HasRooms());
}

}  // namespace
}  // namespace DungeonGenerator
