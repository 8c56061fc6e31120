#include "generation/room_generator.h"

#include <utility>

#include "generation/room_cell_access.h"
#include "model/random.h"

namespace DungeonGenerator {

namespace {

bool IsInside(const VirtualMap& map, CellLocation l) { return !map.LocationIsOutsideBounds(l); }

// Opens the passage between two floor positions of the room being carved, unless an earlier
// room's wall stands there; connect tells whether the far position belongs to this room.
void OpenInnerPassage(VirtualMap& map, CellLocation l, CellLocation passage, CellLocation beyond,
                      bool connect) {
  VirtualCell cell = RoomCellAt(map, passage);
  // Returning before ConnectCells keeps the connections in step with the wall that stays.
  if (cell.IsRoomWall()) return;
  cell.SetType(CellType::EmptyPassage);
  if (connect) map.ConnectCells(l, beyond);
}

std::uint64_t OwnerKey(CellLocation l) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.x)) << 32) |
         static_cast<std::uint32_t>(l.y);
}

// Closes the passage on the room's outline and cuts the connection to the position beyond it.
void CloseOutlinePassage(VirtualMap& map, CellLocation l, CellLocation passage, CellLocation beyond) {
  // The passage must lie inside the grid or RoomCellAt throws, while the position beyond may fall
  // outside when the room lies at the map's edge.
  RoomCellAt(map, passage).SetType(CellType::RoomWall);
  if (IsInside(map, beyond)) map.DisconnectCells(l, beyond);
}

}  // namespace

std::shared_ptr<VirtualRoom> RoomGenerator::CreateRoom(VirtualMap& map, std::int32_t width,
                                                       std::int32_t height, std::int32_t start_x,
                                                       std::int32_t start_y) {
  auto room = std::make_shared<VirtualRoom>(width, height, CellLocation(start_x, start_y));
  return CreateRoom(map, width, height, std::move(room));
}

std::shared_ptr<VirtualRoom> RoomGenerator::CreateRoom(VirtualMap& map, std::int32_t /*width*/,
                                                       std::int32_t /*height*/,
                                                       std::shared_ptr<VirtualRoom> r) {
  if (!r || r->leftCorner == CellLocation::INVALID) return nullptr;
  if (r->Width <= 0) return r;

  const CellLocation corner = r->leftCorner;
  for (std::int32_t i = 0; i < r->Width; ++i) {
    for (std::int32_t j = 0; j < r->Height; ++j) {
      const CellLocation l(corner.x + 2 * i, corner.y + 2 * j);
      // Positions of an earlier room keep that room's walls and connections.
      if (usedLocations.Contains(l)) continue;

      const CellLocation north(l.x, l.y + 1);
      const CellLocation east(l.x + 1, l.y);
      const CellLocation northBeyond(l.x, l.y + 2);
      const CellLocation eastBeyond(l.x + 2, l.y);
      OpenInnerPassage(map, l, north, northBeyond, j < r->Height - 1);
      OpenInnerPassage(map, l, east, eastBeyond, i < r->Width - 1);

      if (i == r->Width - 1) CloseOutlinePassage(map, l, east, eastBeyond);
      if (i == 0) CloseOutlinePassage(map, l, CellLocation(l.x - 1, l.y), CellLocation(l.x - 2, l.y));
      if (j == r->Height - 1) CloseOutlinePassage(map, l, north, northBeyond);
      if (j == 0) CloseOutlinePassage(map, l, CellLocation(l.x, l.y - 1), CellLocation(l.x, l.y - 2));

      map.AddRoomCell(l);
      r->cells.Add(l);
      usedLocations.Add(l);
      if (indexOwners_) owners_.emplace(OwnerKey(l), r);
    }
  }
  return r;
}

void RoomGenerator::OpenRoomDoor(VirtualMap& map, VirtualRoom& room, CellLocation start_floor_loc,
                                 CellLocation end_floor_loc, CellLocation passage_loc,
                                 DirectionType direction) {
  if (VirtualRoom* other = RoomHolding(map, end_floor_loc)) {
    other->AddDoorToAnotherRoom(passage_loc);
    room.AddDoorToAnotherRoom(passage_loc);
    other->ConnectRoom(room);
    room.ConnectRoom(*other);
  }
  OpenDoor(map, start_floor_loc, end_floor_loc, passage_loc, direction);
}

VirtualRoom* RoomGenerator::RoomHolding(const VirtualMap& map, CellLocation l) const {
  if (!map.rooms.has_value()) return nullptr;
  if (indexOwners_) {
    const auto found = owners_.find(OwnerKey(l));
    if (found == owners_.end()) return nullptr;
    // Listed under its id: the only room that holds l. A room not listed yet (the one whose
    // doors are being made) is looked for as usual.
    const VirtualRoom* owner = found->second.get();
    const auto id = static_cast<std::size_t>(owner->sequentialId);
    if (owner->sequentialId >= 0 && id < map.rooms->size() && (*map.rooms)[id].get() == owner)
      return (*map.rooms)[id].get();
  }
  for (const auto& other : *map.rooms) {
    if (other && other->containsLocation(l)) return other.get();
  }
  return nullptr;
}

void RoomGenerator::OpenCorridorDoor(VirtualMap& map, VirtualRoom& room, CellLocation start_floor_loc,
                                     CellLocation end_floor_loc, CellLocation passage_loc,
                                     DirectionType direction) {
  // CheckSkipDoorToCorridor reads this count, so raising it here ends the guarantee of a first
  // corridor door.
  ++room.corridorExit;
  room.corridorDoors.push_back(passage_loc);
  OpenDoor(map, start_floor_loc, end_floor_loc, passage_loc, direction);
}

void RoomGenerator::OpenDoor(VirtualMap& map, CellLocation start_floor_loc, CellLocation end_floor_loc,
                             CellLocation passage_loc, DirectionType direction) {
  VirtualCell passage = RoomCellAt(map, passage_loc);
  passage.SetType(CellType::Door);
  passage.SetOrientation(direction);
  map.ConnectCells(start_floor_loc, end_floor_loc);
}

void RoomGenerator::CreateDoors_Post(VirtualMap& map, VirtualRoom& r) {
  const CellLocation corner = r.leftCorner;
  for (std::int32_t i = 0; i < r.Width; ++i) {
    for (std::int32_t j = 0; j < r.Height; ++j) {
      if (i != 0 && j != 0 && i != r.Width - 1 && j != r.Height - 1) continue;
      const CellLocation b(corner.x + 2 * i, corner.y + 2 * j);
      for (DirectionType d : map.directions) {
        if (RoomCellAt(map, VirtualMap::GetNeighbourCellLocation(b, d)).IsWall())
          CheckDoorCreation(map, r, b, d);
      }
    }
  }
}

bool RoomGenerator::CheckDoorCreation(VirtualMap& map, VirtualRoom& r, CellLocation start_floor_loc,
                                      DirectionType direction) {
  const CellLocation target = map.GetTargetLocation(start_floor_loc, direction);
  const CellLocation passage = VirtualMap::GetNeighbourCellLocation(start_floor_loc, direction);
  // Has to come before the RoomCellAt call, which needs a real position.
  if (target == CellLocation::INVALID) return false;
  if (RoomCellAt(map, target).IsRock()) return false;

  if (map.roomCells.Contains(target)) {
    // Drawn before the connection test, so the number of draws does not depend on its result. With
    // a modifier of 30, a draw of 31 skips the door only if the rooms are already connected, while
    // a draw of 30 opens it regardless.
    const std::int32_t draw = map.random().Next(0, 100);
    if (draw > doorsDensityModifier && r.IsAlreadyConnectedToARoomAt(target, map)) return false;
    OpenRoomDoor(map, r, start_floor_loc, target, passage, direction);
    return true;
  }
  if (CheckSkipDoorToCorridor(map, r, target)) return false;
  OpenCorridorDoor(map, r, start_floor_loc, target, passage, direction);
  return true;
}

bool RoomGenerator::CheckSkipDoorToCorridor(VirtualMap& map, VirtualRoom& r, CellLocation end_floor_loc) {
  // The room's first corridor door is always made, and so is a door to a dead end or to a
  // position that nothing else reaches.
  if (r.corridorExit <= 0) return false;
  if (map.IsDeadEnd(end_floor_loc, true)) return false;
  if (map.IsSurroundedByWalls(end_floor_loc)) return false;
  // The exceptions above return without spending a draw. With a modifier of 30, a draw of 29 makes
  // the door and a draw of 30 leaves it out.
  return map.random().Next(0, 100) >= doorsDensityModifier;
}

}  // namespace DungeonGenerator
