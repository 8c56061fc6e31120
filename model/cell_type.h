#pragma once

// The 46 kinds of cell and piece. The values are fixed: they index the selection and
// variation tables.

#include <cstdint>
#include <optional>
#include <string_view>

namespace DungeonGenerator {

enum class CellType : std::int32_t {
  EmptyPassage = 0,
  Border = 1,
  CorridorWall = 2,
  RoomWall = 3,
  Door = 4,
  RoomDoor = 5,
  PerimeterWall = 6,
  None = 7,
  Rock = 8,
  CorridorFloor = 9,
  RoomFloor = 10,
  CorridorFloorU = 11,
  CorridorFloorI = 12,
  CorridorFloorL = 13,
  CorridorFloorT = 14,
  CorridorFloorX = 15,
  RoomFloorInside = 16,
  RoomFloorBorder = 17,
  RoomFloorCorner = 18,
  CorridorWallO = 19,
  CorridorWallU = 20,
  CorridorWallI = 21,
  CorridorWallL = 22,
  CorridorWallT = 23,
  CorridorWallX = 24,
  RoomWallU = 25,
  RoomWallO = 26,
  RoomWallI = 27,
  RoomWallL = 28,
  RoomWallT = 29,
  RoomWallX = 30,
  CorridorCeiling = 31,
  RoomCeiling = 32,
  CorridorColumn = 33,
  RoomColumn = 34,
  InsideRoomColumn = 35,
  PassageColumn = 36,
  PerimeterColumn = 37,
  Ladder = 38,
  Ladder2 = 39,
  Fake3D_Corridor_WallAbove = 40,
  Fake3D_Corridor_WallFront = 41,
  Fake3D_Room_WallAbove = 42,
  Fake3D_Room_WallFront = 43,
  DoorVertical = 44,
  DoorHorizontalBottom = 45,
};

inline constexpr std::int32_t kCellTypeCount = 46;

// Enumerator name ("CorridorFloorU", ...) and back; nullopt for an unknown name.
std::string_view CellTypeName(CellType type);
std::optional<CellType> ParseCellType(std::string_view name);

}  // namespace DungeonGenerator
