// Local predicates of the map: dead ends, enclosure, removable passages and columns.

#include "model/errors.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

// Exactly one way out is required, so a fully closed position is not a dead end. One empty passage
// plus one door counts as a dead end only while doors are ignored.
bool VirtualMap::IsDeadEnd(CellLocation l, bool alsoConsiderDoors) const {
  int open = 0;
  for (DirectionType d : kDirections) {
    const CellType passage = TypeAt(GetNeighbourCellLocation(l, d));
    if (passage == CellType::EmptyPassage || (alsoConsiderDoors && VirtualCell::IsDoor(passage))) ++open;
  }
  return open == 1;
}

// A door passes the loop, since only empty passages are refused there; the empty connection list
// then rules out a position joined through that door.
bool VirtualMap::IsSurroundedByWalls(CellLocation l) const {
  for (DirectionType d : kDirections) {
    if (TypeAt(GetNeighbourCellLocation(l, d)) == CellType::EmptyPassage) return false;
  }
  return cells.links().Size(IndexAt(l)) == 0;
}

// A target off the map counts as rock. Otherwise the test is whether the target is enclosed, not
// whether its type is Rock.
bool VirtualMap::AdjacentCellInDirectionIsRock(CellLocation l, DirectionType dir) const {
  const CellLocation target = GetTargetLocation(l, dir);
  if (!target.isValid()) return true;
  return IsSurroundedByWalls(target);
}

bool VirtualMap::HasAdjacentFloor(CellLocation l) const {
  for (DirectionType d : kDirections) {
    const CellLocation n = GetNeighbourCellLocationOfSameType(l, d);
    if (!LocationIsOutsideBounds(n) && IsFloor(n)) return true;
  }
  return false;
}

bool VirtualMap::HasAdjacentDoor(CellLocation l) const {
  for (DirectionType d : kDirections) {
    const CellLocation n = GetNeighbourCellLocation(l, d);
    if (!LocationIsOutsideBounds(n) && VirtualCell::IsDoor(TypeAt(n))) return true;
  }
  return false;
}

// Gives the direction of the single opening. Doors are ignored in the precondition because the
// probes accept empty passages only.
DirectionType VirtualMap::CalculateDeadEndCorridorDirection(CellLocation l) const {
  if (!IsDeadEnd(l, false))
    throw InvalidOperationError("The location " + l.ToString() + " is not a dead end.");
  struct Probe {
    CellLocation at;
    DirectionType dir;
  };
  const Probe probes[] = {{CellLocation(l.x, l.y - 1), DirectionType::South},
                          {CellLocation(l.x, l.y + 1), DirectionType::North},
                          {CellLocation(l.x - 1, l.y), DirectionType::West},
                          {CellLocation(l.x + 1, l.y), DirectionType::East}};
  for (const Probe& p : probes) {
    if (TypeAt(p.at) == CellType::EmptyPassage) return p.dir;
  }
  // A dead end has exactly one open passage, so a probe always answers.
  return DirectionType::None;
}

// A wall or empty passage can go when no floor touches it. Doors are refused at once.
bool VirtualMap::IsPassageRemovable(CellLocation l) const {
  const CellType type = TypeAt(l);
  if (!VirtualCell::IsWall(type) && type != CellType::EmptyPassage) return false;
  // The direction list may be shorter than nDirections_, so both limits apply.
  for (std::int32_t i = 0; i < nDirections_ && static_cast<std::size_t>(i) < directions.size(); ++i) {
    const CellLocation n = GetNeighbourCellLocation(l, directions[static_cast<std::size_t>(i)]);
    if (!LocationIsOutsideBounds(n) && IsFloor(n)) return false;
  }
  return true;
}

// Only positions of type None can be columns. The count covers neighbours that must stay: those
// neither empty nor rock nor removable themselves.
bool VirtualMap::IsColumnRemovable(CellLocation l, bool drawCorners, bool createColumnsInRooms) const {
  if (TypeAt(l) != CellType::None) return false;

  int standing = 0;
  for (std::int32_t i = 0; i < nDirections_ && static_cast<std::size_t>(i) < directions.size(); ++i) {
    const CellLocation n = GetNeighbourCellLocation(l, directions[static_cast<std::size_t>(i)]);
    if (LocationIsOutsideBounds(n)) continue;
    const CellType t = TypeAt(n);
    if (t != CellType::EmptyPassage && t != CellType::Rock && !IsPassageRemovable(n)) ++standing;
  }

  if (standing == 2 && !drawCorners) {
    // Two standing passages at a right angle make a corner the column is not needed for.
    // West-North is not looked at: the walk runs North to West once.
    bool previousClosed = false;
    // Closed passages to the North and East return true at East. With North and South closed, East
    // resets the flag, so a straight wall keeps its column.
    for (DirectionType d : kDirections) {
      const CellLocation n = GetNeighbourCellLocation(l, d);
      if (LocationIsOutsideBounds(n)) {
        previousClosed = false;
        continue;
      }
      const CellType passage = TypeAt(n);
      const bool closed = VirtualCell::IsWall(passage) || VirtualCell::IsDoor(passage);
      if (closed && previousClosed) return true;
      previousClosed = closed;
    }
  }
  // A column with nothing attached is kept only inside a room, and only when columns are wanted
  // there.
  return standing == 0 && !(createColumnsInRooms && IsInRoom(l));
}

}  // namespace DungeonGenerator
