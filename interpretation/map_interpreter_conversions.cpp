/*
 * Turns the cell types of a map into the pieces to build, one cell at a time and according to the
 * settings. The surroundings are read from the map and the result is written to the cell passed
 * in. Floors are shaped before ceilings and ladders are added, because these copy the floor's
 * orientation. The perimeter conversions overwrite what the ordinary ones chose, and
 * CheckOrientationRandomization fills only an orientation still at None, so both belong after the
 * ordinary conversion.
 */
#include "generation/generation_driver.h"
#include "generation/generator_values.h"
#include "interpretation/map_interpreter_base.h"
#include "model/errors.h"
#include "model/random.h"

namespace DungeonGenerator {

// Without a driver the map counts as flat, so ConvertFloor then adds neither ceilings nor ladders.
bool MapInterpreterBase::IsThreeDee() const {
  return generator != nullptr && generator->DriverMapDimensionsType() == MapDimensionsType::THREE_DEE;
}

VirtualCell MapInterpreterBase::CellOf(const VirtualMap& map, CellLocation l) {
  const CellPtr cell = map.GetCell(l);
  if (cell == nullptr) throw InvalidOperationError("The map holds no cell at " + l.ToString() + ".");
  return *cell;
}

void MapInterpreterBase::ConvertRock(const VirtualMap& /*map*/, VirtualCell& cell) const {
  cell.SetType(Settings().drawRocks ? CellType::Rock : CellType::None);
}

// On a three-dimensional map with three storeys, storeys 0 and 1 get a ladder at their end, and
// storeys 1 and 2 lose the floor at their start. The start of storey 0 and the end of storey 2
// stay ordinary floors.
void MapInterpreterBase::ConvertFloor(const VirtualMap& map, VirtualCell& cell, bool mayBeDirectional) const {
  if (!IsThreeDee()) {
    ConvertDirectionalFloor(map, cell, mayBeDirectional);
    return;
  }
  const bool multiStorey = map.context().multiStorey();
  if (multiStorey && cell.location == map.start && map.storey_number > 0) {
    // The opening the ladder from below arrives through: no floor, but the ceiling stays.
    ConvertCeiling(map, cell);
    // ConvertCeiling does nothing for a cell that is no longer a floor, so the type is cleared
    // only after it.
    cell.SetType(CellType::None);
  } else if (multiStorey && cell.location == map.end &&
             map.storey_number < map.context().numberOfStoreys() - 1) {
    // The ladder rises through an opening, so no ceiling here.
    ConvertDirectionalFloor(map, cell, mayBeDirectional);
    // Shaping may have turned the floor, so the ladder copies the orientation afterwards.
    cell.AddCellInstance(CellType::Ladder, cell.Orientation());
  } else {
    ConvertDirectionalFloor(map, cell, mayBeDirectional);
    ConvertCeiling(map, cell);
  }
}

void MapInterpreterBase::ConvertCeiling(const VirtualMap& /*map*/, VirtualCell& cell) const {
  if (!cell.IsFloor()) return;
  const MapInterpreterSettings& s = Settings();
  if (cell.IsRoomFloor()) {
    if (s.addCeilingToRooms) cell.AddCellInstance(CellType::RoomCeiling, cell.Orientation());
  } else if (s.addCeilingToCorridors) {
    cell.AddCellInstance(CellType::CorridorCeiling, cell.Orientation());
  }
}

void MapInterpreterBase::ConvertDoor(const VirtualMap& map, VirtualCell& cell) const {
  if (!cell.IsDoor()) return;
  if (!Settings().drawDoors) {
    cell.SetType(CellType::EmptyPassage);
    return;
  }
  const DirectionType dir = cell.Orientation();
  const CellLocation ahead = VirtualMap::GetNeighbourCellLocation(cell.location, dir);
  const CellLocation behind =
      VirtualMap::GetNeighbourCellLocation(cell.location, map.GetDirectionOpposite(dir));
  const auto isRoomFloor = [&](CellLocation l) { return IsInside(map, l) && CellOf(map, l).IsRoomFloor(); };
  // A position outside the map counts as no room floor, so a door beside the edge keeps its type.
  if (isRoomFloor(ahead) && isRoomFloor(behind)) cell.SetType(CellType::RoomDoor);
}

// Picks the column kind from the neighbours and returns false when the column is dropped. A door
// beats any wall and ends the search, even if a wall was seen before it; a room wall beats
// corridor walls in either order. Corridor wall, room wall, corridor wall gives CorridorColumn,
// then RoomColumn, which the third neighbour leaves alone.
bool MapInterpreterBase::ConvertColumn(const VirtualMap& map, VirtualCell& cell,
                                       bool mayBeDirectional) const {
  const MapInterpreterSettings& s = Settings();
  const CellLocation loc = cell.location;
  if (map.IsColumnRemovable(loc, s.drawWallCorners, s.createColumnsInRooms)) {
    cell.SetType(CellType::None);
    return false;
  }
  bool doorSeen = false;
  bool wallSeen = false;
  bool roomWallSeen = false;
  for (const CellLocation n : VirtualMap::GetAllNeighbours(loc)) {
    if (!IsInside(map, n)) continue;
    const VirtualCell& neighbour = CellOf(map, n);
    if (neighbour.IsDoor()) {
      cell.SetType(CellType::PassageColumn);
      doorSeen = true;
      break;
    }
    if (neighbour.IsCorridorWall() && !roomWallSeen) {
      cell.SetType(CellType::CorridorColumn);
      wallSeen = true;
    } else if (neighbour.IsRoomWall()) {
      // A room wall decides: later corridor walls leave the column a room column.
      cell.SetType(CellType::RoomColumn);
      wallSeen = true;
      roomWallSeen = true;
    }
  }
  if (!doorSeen && !wallSeen) {
    if (!map.IsInRoom(loc)) {
      cell.SetType(CellType::CorridorColumn);
    } else {
      cell.SetType(s.createColumnsInRooms ? CellType::InsideRoomColumn : CellType::RoomFloorInside);
    }
  }
  ConvertDirectionalColumn(map, cell, mayBeDirectional);
  return true;
}

// Returns true when the wall became a perimeter wall. That step comes last so that its type and
// inward orientation replace the shaped ones.
bool MapInterpreterBase::ConvertWall(const VirtualMap& map, VirtualCell& cell) const {
  if (Settings().useDirectionalFloors) {
    cell.SetType(cell.IsCorridorWall() ? CellType::CorridorWallI : CellType::RoomWallI);
    ConvertWallOrientation(map, cell);
  }
  return ConvertPerimeterWall(map, cell);
}

bool MapInterpreterBase::ConvertPerimeterWall(const VirtualMap& map, VirtualCell& cell) const {
  const CellLocation l = cell.location;
  if (!Settings().usePerimeter || !map.LocationIsInPerimeter(l)) return false;
  // The tests below take x before y, so corners face along x: in a map 9 wide, (0, 0) faces East
  // and (8, 0) faces West.
  cell.SetType(CellType::PerimeterWall);
  // Facing into the map.
  if (l.x == 0) {
    cell.SetOrientation(DirectionType::East);
  } else if (l.x == map.width - 1) {
    cell.SetOrientation(DirectionType::West);
  } else if (l.y == 0) {
    cell.SetOrientation(DirectionType::North);
  } else if (l.y == map.height - 1) {
    cell.SetOrientation(DirectionType::South);
  }
  return true;
}

bool MapInterpreterBase::ConvertPerimeterColumn(const VirtualMap& map, VirtualCell& cell) const {
  const MapInterpreterSettings& s = Settings();
  if (!s.usePerimeter || s.internalPerimeter || !map.LocationIsInPerimeter(cell.location)) return false;
  cell.SetType(CellType::PerimeterColumn);
  return true;
}

void MapInterpreterBase::ConvertWallOrientation(const VirtualMap& map, VirtualCell& cell) const {
  // A passage with a column position to its North lies between two horizontally adjacent floor
  // positions.
  const CellLocation north = VirtualMap::GetNeighbourCellLocation(cell.location, DirectionType::North);
  const bool eastward = IsInside(map, north) && CellOf(map, north).IsNone();
  cell.SetOrientation(eastward ? DirectionType::East : DirectionType::North);
}

void MapInterpreterBase::CheckOrientationRandomization(const VirtualMap& map, VirtualCell& cell) const {
  // A cell without any piece has no orientation to set.
  if (cell.instances.empty()) return;
  // A random number is drawn only when both conditions hold, so a cell that already has an
  // orientation leaves the map's random sequence untouched.
  if (cell.Orientation() != DirectionType::None || !Settings().randomOrientations) return;
  // Next includes its bound, so None (4) is one of the five outcomes.
  cell.SetOrientation(static_cast<DirectionType>(map.random().Next(map.nDirections())));
}

// Returns whether the wall or door is to be built, and turns a removable one into an open passage,
// which BuildObject skips. Perimeter walls are accepted before the removal test, so they survive
// even between non-floors.
bool MapInterpreterBase::CheckWallRendering(const VirtualMap& map, VirtualCell& cell) const {
  if (cell.IsEmpty()) return false;
  if (Settings().usePerimeter && cell.Type() == CellType::PerimeterWall) return true;
  if (!map.IsPassageRemovable(cell.location)) return true;
  // A wall between non-floors is not built.
  cell.SetType(CellType::EmptyPassage);
  return false;
}

}  // namespace DungeonGenerator
