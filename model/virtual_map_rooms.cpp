// Room membership queries of the map.

#include <string>

#include "model/errors.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

namespace {
// Index of the first room whose cell list holds l, or -1.
std::int64_t FirstRoomListing(const std::vector<std::shared_ptr<VirtualRoom>>& rooms, CellLocation l) {
  // Empty slots are skipped but still count, so the result stays a valid index into the list.
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    if (rooms[i] && rooms[i]->containsLocation(l)) return static_cast<std::int64_t>(i);
  }
  return -1;
}
}  // namespace

// The list entry matters as well as the type: GetRandomVisitedCell uses roomCells to leave room
// floor out of its candidates.
void VirtualMap::AddRoomCell(CellLocation l) {
  VirtualCell cell = CellAt(l);
  roomCells.Add(l);
  cell.SetType(CellType::RoomFloor);
}

// An empty slot is refused like a bad index, so the returned reference has a room behind it.
VirtualRoom& VirtualMap::GetRoom(std::int32_t index) const {
  if (!rooms.has_value() || index < 0 || static_cast<std::size_t>(index) >= rooms->size() ||
      !(*rooms)[static_cast<std::size_t>(index)]) {
    throw OutOfRangeError("Index was out of range: the map has no room " + std::to_string(index) + ".");
  }
  return *(*rooms)[static_cast<std::size_t>(index)];
}

// While a RoomCoverageHold lives, positions inside its grid are answered from the coverage; others
// fall back to the scan of the rooms.
bool VirtualMap::IsInRoom(CellLocation l) const {
  if (!HasRooms()) return false;
  if (roomCoverage_ != nullptr && roomCoverage_->InGrid(l)) return roomCoverage_->Covers(l);
  for (const auto& room : *rooms) {
    if (room && room->IsInRoom(l)) return true;
  }
  return false;
}

VirtualMap::RoomCoverageHold::RoomCoverageHold(VirtualMap& map) : map_(map) {
  // A named empty list lets the conditional below yield a reference; a temporary there would force
  // a copy of the room list.
  static const std::vector<std::shared_ptr<VirtualRoom>> kNoRooms;
  map_.roomCoverage_ = std::make_unique<RoomCoverage>(map_.width, map_.height,
                                                      map_.rooms.has_value() ? *map_.rooms : kNoRooms);
}

// Holds on one map do not nest: the end of an inner one also drops the coverage for the outer.
VirtualMap::RoomCoverageHold::~RoomCoverageHold() { map_.roomCoverage_.reset(); }

bool VirtualMap::IsOnRoomBorder(CellLocation l) const {
  if (!HasRooms()) return false;
  for (const auto& room : *rooms) {
    if (room && room->IsInBorder(l)) return true;
  }
  return false;
}

// Two positions listed by no room both give -1 and so count as the same room.
bool VirtualMap::CellsAreInTheSameRoom(CellLocation l1, CellLocation l2) const {
  if (!rooms.has_value()) return true;
  return FirstRoomListing(*rooms, l1) == FirstRoomListing(*rooms, l2);
}

bool VirtualMap::IsRoomFloor(CellLocation l) const { return TypeAt(l) == CellType::RoomFloor; }

}  // namespace DungeonGenerator
