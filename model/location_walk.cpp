#include "model/location_walk.h"

#include "model/virtual_map.h"

namespace DungeonGenerator {

bool LocationWalk::Passes(CellLocation l) const {
  switch (filter_) {
    case Filter::DeadEnd:
      return map_->IsDeadEnd(l, false);
    case Filter::Walkable:
      return map_->IsFloor(l);
    case Filter::All:
      break;
  }
  return true;
}

bool LocationWalk::MoveNext() {
  // The size is read at every step, so a list changed against the rules ends the walk early
  // instead of reading past its end.
  while (next_ < list_->size()) {
    const CellLocation l = (*list_)[next_++];
    if (Passes(l)) {
      current_ = l;
      return true;
    }
  }
  return false;
}

}  // namespace DungeonGenerator

namespace DungeonGenerator {

LocationWalk VirtualMap::DeadEndCellLocations() const {
  return LocationWalk(*this, floorCells, LocationWalk::Filter::DeadEnd);
}

LocationWalk VirtualMap::WalkableLocations() const {
  return LocationWalk(*this, floorCells, LocationWalk::Filter::Walkable);
}

LocationWalk VirtualMap::RoomWalkableLocations() const {
  return LocationWalk(*this, roomCells, LocationWalk::Filter::All);
}

CellLocation VirtualMap::GetWalkableLocation() const {
  LocationWalk walk = WalkableLocations();
  return walk.MoveNext() ? walk.Current() : CellLocation(0, 0);
}

}  // namespace DungeonGenerator
