#pragma once

// Categories of built pieces (all walls, everything walkable, the ladders, ...). The values are
// fixed: tools and scene content refer to them by number.

#include <cstdint>

namespace DungeonGenerator {

enum class SelectionObjectType : std::int32_t {
  All = 0,
  Walls = 1,
  Rocks = 2,
  Floors = 3,
  Columns = 4,
  Ceilings = 5,
  Doors = 6,
  Rooms = 7,
  Corridors = 8,
  Walkable = 9,
  Unwalkable = 10,
  RoomFloors = 11,
  CorridorFloors = 12,
  RoomColumns = 13,
  CorridorColumns = 14,
  InsideRoomColumns = 15,
  PassageColumns = 16,
  RoomCeilings = 17,
  CorridorCeilings = 18,
  RoomWalls = 19,
  CorridorWalls = 20,
  Perimeter = 21,
  Ladders = 22,
};

inline constexpr std::int32_t kSelectionObjectTypeCount = 23;

}  // namespace DungeonGenerator
