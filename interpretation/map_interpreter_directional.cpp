/*
 * Chooses shaped floor and column pieces from the sides on which a cell connects to its
 * surroundings. CollectSides tests the four neighbours with a rule supplied by the caller; the
 * number of open sides then selects the shape, and their position the orientation. Corridor floors
 * and both column kinds share ApplyJunctionShape, whereas room floors have corner, border and
 * inside kinds of their own. The neighbours and the map's directions must be listed in the same
 * order, since one index serves for both.
 */
#include <array>
#include <functional>

#include "interpretation/map_interpreter_base.h"

namespace DungeonGenerator {

namespace {

// Which of the four sides (North, East, South, West) are open or attached.
struct Sides {
  std::array<bool, 4> open{};
  int count = 0;
};

// A neighbour outside the map, or one the map holds no cell for, counts as closed, so a floor at
// the edge is shaped as if a wall stood there.
Sides CollectSides(const VirtualMap& map, CellLocation loc,
                   const std::function<bool(const VirtualCell&)>& counts) {
  Sides sides;
  const std::vector<CellLocation> neighbours = VirtualMap::GetAllNeighbours(loc);
  for (std::size_t i = 0; i < 4 && i < neighbours.size(); ++i) {
    const CellLocation n = neighbours[i];
    if (map.LocationIsOutsideBounds(n)) continue;
    const CellPtr cell = map.GetCell(n);
    if (cell == nullptr || !counts(*cell)) continue;
    sides.open[i] = true;
    ++sides.count;
  }
  return sides;
}

// The % operator keeps the sign of its left operand, so the second step is what makes negative
// indices valid: -1 gives 3, and 6 gives 2.
int Wrap(int index) { return ((index % 4) + 4) % 4; }

// The map's own direction list decides; kDirections stands in only for entries that list lacks.
DirectionType DirectionAt(const VirtualMap& map, int index) {
  const std::size_t i = static_cast<std::size_t>(Wrap(index));
  return i < map.directions.size() ? map.directions[i] : kDirections[i];
}

// Two open sides facing each other, else two at a right angle.
bool AreOpposite(const Sides& s) { return (s.open[0] && s.open[2]) || (s.open[1] && s.open[3]); }

int FirstOpen(const Sides& s) {
  for (int i = 0; i < 4; ++i)
    if (s.open[static_cast<std::size_t>(i)]) return i;
  return 0;
}

int FirstClosed(const Sides& s) {
  for (int i = 0; i < 4; ++i)
    if (!s.open[static_cast<std::size_t>(i)]) return i;
  return 0;
}

// l of the first open pair (l, l + 1), tested for l = 0 to 3, so West+North is found last.
int AdjacentPair(const Sides& s) {
  for (int l = 0; l < 4; ++l)
    if (s.open[static_cast<std::size_t>(l)] && s.open[static_cast<std::size_t>(Wrap(l + 1))]) return l;
  return 0;
}

// The shapes of junction pieces (corridor floors and both column kinds), O U I L T X.
struct JunctionKinds {
  CellType none, u, i, l, t, x;
};

void ApplyJunctionShape(const VirtualMap& map, VirtualCell& cell, const Sides& s,
                        const JunctionKinds& kinds) {
  switch (s.count) {
    case 0:
      cell.SetType(kinds.none);
      return;
    case 1:
      cell.SetType(kinds.u);
      cell.SetOrientation(DirectionAt(map, FirstOpen(s) + 3));
      return;
    case 2:
      if (AreOpposite(s)) {
        cell.SetType(kinds.i);
        cell.SetOrientation(DirectionAt(map, FirstOpen(s) + 1));
      } else {
        cell.SetType(kinds.l);
        cell.SetOrientation(DirectionAt(map, AdjacentPair(s) + 3));
      }
      return;
    case 3:
      // The middle open side lies opposite the closed one.
      cell.SetType(kinds.t);
      cell.SetOrientation(DirectionAt(map, FirstClosed(s) + 2 + 1));
      return;
    default:
      cell.SetType(kinds.x);
      return;
  }
}

}  // namespace

void MapInterpreterBase::ConvertDirectionalFloor(const VirtualMap& map, VirtualCell& cell,
                                                 bool mayBeDirectional) const {
  if (!mayBeDirectional) return;
  if (cell.IsCorridorFloor()) {
    ConvertDirectionalCorridorFloor(map, cell);
  } else if (cell.IsRoomFloor()) {
    ConvertDirectionalRoomFloor(map, cell);
  }
}

void MapInterpreterBase::ConvertDirectionalCorridorFloor(const VirtualMap& map, VirtualCell& cell) const {
  if (!Settings().useDirectionalFloors || !cell.IsCorridorFloor()) return;
  const bool tile = cell.IsTile();
  // A tile connects to any neighbour that is not a wall; any other floor connects only to floors.
  const Sides s = CollectSides(map, cell.location,
                               [tile](const VirtualCell& n) { return tile ? !n.IsWall() : n.IsFloor(); });
  // An enclosed floor keeps its kind.
  if (s.count == 0) return;
  ApplyJunctionShape(map, cell, s,
                     {cell.Type(), CellType::CorridorFloorU, CellType::CorridorFloorI,
                      CellType::CorridorFloorL, CellType::CorridorFloorT, CellType::CorridorFloorX});
}

void MapInterpreterBase::ConvertDirectionalRoomFloor(const VirtualMap& map, VirtualCell& cell) const {
  if (!Settings().useDirectionalFloors || !cell.IsRoomFloor()) return;
  const bool tile = cell.IsTile();
  const Sides s = CollectSides(map, cell.location, [&](const VirtualCell& n) {
    if (tile) return !n.IsWall() && !n.IsDoor();
    // A neighbour surrounded by room floor counts as open whatever its own type, because it lies
    // inside the room.
    return CheckInsideRoomTile(map, n.location) || n.IsFloor() || n.IsInsideRoomColumn();
  });
  // No open side, one, two facing each other or all four fall through to the inside kind, with no
  // orientation set. Sides 3 and 0 open give pair 3, so the corner takes 3 + 3 = 6, wrapped to 2.
  if (s.count == 2 && !AreOpposite(s)) {
    cell.SetType(CellType::RoomFloorCorner);
    cell.SetOrientation(DirectionAt(map, AdjacentPair(s) + 3));
  } else if (s.count == 3) {
    // Points at the closed side.
    cell.SetType(CellType::RoomFloorBorder);
    // The four added steps wrap round to the closed side itself: side 1 gives 5, so 1.
    cell.SetOrientation(DirectionAt(map, FirstClosed(s) + 2 + 2));
  } else {
    cell.SetType(CellType::RoomFloorInside);
  }
}

// Fails beside the map's edge, because a position outside the map cannot be room floor.
bool MapInterpreterBase::CheckInsideRoomTile(const VirtualMap& map, CellLocation loc) const {
  for (const CellLocation n : VirtualMap::GetAllNeighbours(loc)) {
    if (map.LocationIsOutsideBounds(n)) return false;
    const CellPtr cell = map.GetCell(n);
    if (cell == nullptr || !cell->IsRoomFloor()) return false;
  }
  return true;
}

void MapInterpreterBase::ConvertDirectionalColumn(const VirtualMap& map, VirtualCell& cell,
                                                  bool mayBeDirectional) const {
  if (!mayBeDirectional) return;
  if (cell.IsCorridorColumn()) {
    ConvertDirectionalCorridorColumn(map, cell);
  } else if (cell.IsRoomColumn()) {
    ConvertDirectionalRoomColumn(map, cell);
  }
}

void MapInterpreterBase::ConvertDirectionalCorridorColumn(const VirtualMap& map, VirtualCell& cell) const {
  if (!Settings().useDirectionalFloors) return;
  // Walls on removable passages are left out, or the column would be shaped towards a piece that
  // is not built.
  const Sides s = CollectSides(map, cell.location, [&](const VirtualCell& n) {
    return !map.IsPassageRemovable(n.location) && n.IsWall();
  });
  ApplyJunctionShape(map, cell, s,
                     {CellType::CorridorWallO, CellType::CorridorWallU, CellType::CorridorWallI,
                      CellType::CorridorWallL, CellType::CorridorWallT, CellType::CorridorWallX});
}

void MapInterpreterBase::ConvertDirectionalRoomColumn(const VirtualMap& map, VirtualCell& cell) const {
  if (!Settings().useDirectionalFloors) return;
  const bool roomWallsOnly = Settings().isolateDirectionalWallsForRooms;
  const Sides s = CollectSides(map, cell.location, [&](const VirtualCell& n) {
    // The order matters: a removable passage never connects, while a door does so even when the
    // setting limits the rest to room walls.
    if (map.IsPassageRemovable(n.location)) return false;
    if (n.IsDoor()) return true;
    return roomWallsOnly ? n.IsRoomWall() : n.IsWall();
  });
  ApplyJunctionShape(map, cell, s,
                     {CellType::RoomWallO, CellType::RoomWallU, CellType::RoomWallI, CellType::RoomWallL,
                      CellType::RoomWallT, CellType::RoomWallX});
}

}  // namespace DungeonGenerator
