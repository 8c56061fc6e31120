/*
 * Converts cell types to their names and back through one table indexed by the enumerator's value.
 */
#include "model/cell_type.h"

namespace DungeonGenerator {

namespace {
// The order must follow the enumerator values: Door is 4 and so comes fifth. A name left out would
// shift those after it and leave an empty one at the end.
constexpr std::string_view kNames[kCellTypeCount] = {
    "EmptyPassage",
    "Border",
    "CorridorWall",
    "RoomWall",
    "Door",
    "RoomDoor",
    "PerimeterWall",
    "None",
    "Rock",
    "CorridorFloor",
    "RoomFloor",
    "CorridorFloorU",
    "CorridorFloorI",
    "CorridorFloorL",
    "CorridorFloorT",
    "CorridorFloorX",
    "RoomFloorInside",
    "RoomFloorBorder",
    "RoomFloorCorner",
    "CorridorWallO",
    "CorridorWallU",
    "CorridorWallI",
    "CorridorWallL",
    "CorridorWallT",
    "CorridorWallX",
    "RoomWallU",
    "RoomWallO",
    "RoomWallI",
    "RoomWallL",
    "RoomWallT",
    "RoomWallX",
    "CorridorCeiling",
    "RoomCeiling",
    "CorridorColumn",
    "RoomColumn",
    "InsideRoomColumn",
    "PassageColumn",
    "PerimeterColumn",
    "Ladder",
    "Ladder2",
    "Fake3D_Corridor_WallAbove",
    "Fake3D_Corridor_WallFront",
    "Fake3D_Room_WallAbove",
    "Fake3D_Room_WallFront",
    "DoorVertical",
    "DoorHorizontalBottom",
};
}  // namespace

std::string_view CellTypeName(CellType type) {
  const auto i = static_cast<std::int32_t>(type);
  // A value outside the table reads as "None", the same text as the real None, 7.
  if (i < 0 || i >= kCellTypeCount) return "None";
  return kNames[i];
}

std::optional<CellType> ParseCellType(std::string_view name) {
  for (std::int32_t i = 0; i < kCellTypeCount; ++i) {
    // The match is exact, including case; "Door" gives 4 and "door" runs through to nullopt.
    if (kNames[i] == name) return static_cast<CellType>(i);
  }
  return std::nullopt;
}

}  // namespace DungeonGenerator
