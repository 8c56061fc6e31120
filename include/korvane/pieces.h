#pragma once

// The kinds and orientations of pieces as types: PieceType names every kind of cell the generators
// and interpreters produce, Orientation the way a piece faces. Name() gives the spelling of the
// dumps and of docs/dungeon-files.md, Parse...() reads it back; the values are those of the dumps'
// tables and never change.

#include <cstdint>
#include <optional>
#include <string_view>

#include "korvane/export.h"

namespace korvane {

enum class PieceType : std::int32_t {
  // Generated cells; the interpreters refine most of them.
  EmptyPassage = 0,  // an open passage (nothing is built there)
  Border = 1,        // no generator produces it
  CorridorWall = 2,
  RoomWall = 3,
  Door = 4,
  RoomDoor = 5,
  PerimeterWall = 6,
  None = 7,  // column positions, and a position without pieces
  Rock = 8,
  CorridorFloor = 9,
  RoomFloor = 10,
  // Shaped floors: a dead end, a straight, a bend, a junction, a crossing.
  CorridorFloorU = 11,
  CorridorFloorI = 12,
  CorridorFloorL = 13,
  CorridorFloorT = 14,
  CorridorFloorX = 15,
  RoomFloorInside = 16,
  RoomFloorBorder = 17,
  RoomFloorCorner = 18,
  // Shaped walls (note U before O for the room walls).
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
  // Stairs between storeys: the ladder at a storey's exit, the stairway between two rooms.
  Ladder = 38,
  Ladder2 = 39,
  // Tile maps seen from above.
  Fake3D_Corridor_WallAbove = 40,
  Fake3D_Corridor_WallFront = 41,
  Fake3D_Room_WallAbove = 42,
  Fake3D_Room_WallFront = 43,
  DoorVertical = 44,
  DoorHorizontalBottom = 45,
};

// The number of piece types; they run from 0 to kPieceTypeCount - 1.
inline constexpr std::int32_t kPieceTypeCount = 46;

// North is +y (the grid's rows upwards), East +x; None is no orientation.
enum class Orientation : std::int32_t { North = 0, East = 1, South = 2, West = 3, None = 4 };

inline constexpr std::int32_t kOrientationCount = 5;

// "CorridorFloorU", "Fake3D_Room_WallAbove", ...; empty for a value outside the enumeration.
KORVANE_API std::string_view Name(PieceType type);
// "North", ..., "None"; empty for a value outside the enumeration.
KORVANE_API std::string_view Name(Orientation orientation);
// The type or orientation of that exact name (case matters); nothing for any other text.
KORVANE_API std::optional<PieceType> ParsePieceType(std::string_view name);
KORVANE_API std::optional<Orientation> ParseOrientation(std::string_view name);

// Floors of every kind: CorridorFloor, RoomFloor and their shaped kinds (CorridorFloorU to
// RoomFloorCorner).
KORVANE_API bool IsFloor(PieceType type);
// Walls of every kind: CorridorWall, RoomWall, PerimeterWall, the shaped walls and the four Fake3D
// kinds.
KORVANE_API bool IsWall(PieceType type);
// Door, RoomDoor, DoorVertical, DoorHorizontalBottom.
KORVANE_API bool IsDoor(PieceType type);
// A piece one can stand on or pass through: a floor or a door of any kind.
KORVANE_API bool IsWalkable(PieceType type);

}  // namespace korvane
