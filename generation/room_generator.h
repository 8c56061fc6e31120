#pragma once

// Carves rectangular rooms into a storey's virtual map and opens doors in their walls.
//
// One RoomGenerator serves one storey. It remembers every floor position it has carved into a
// room, so a later room whose rectangle overlaps an earlier one carves only the new positions and
// the two rooms meet along the earlier room's walls. Every random draw comes from
// the map's generation context; the order of draws is part of what makes a seed reproduce a dungeon.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "model/cell_location.h"
#include "model/direction_type.h"
#include "model/location_list.h"
#include "model/virtual_map.h"
#include "model/virtual_room.h"

namespace DungeonGenerator {

class RoomGenerator {
 public:
  // Door probability, in percent, of the door pass over a finished room (CreateDoors_Post).
  std::int32_t doorsDensityModifier = 0;
  // Every floor position this generator has carved into a room, in carving order.
  LocationList usedLocations;

  // From now on remembers which room each carved position went to, so that OpenRoomDoor finds
  // the room behind a door without searching every room. For a caller whose map.rooms holds only
  // rooms this generator carved (each position belongs to one of them at most).
  void IndexRoomOwners() { indexOwners_ = true; }

  // Makes a room of width x height floor positions with its lower-left floor position at
  // (start_x, start_y) and carves it. Nothing when that corner is CellLocation::INVALID.
  std::shared_ptr<VirtualRoom> CreateRoom(VirtualMap& map, std::int32_t width, std::int32_t height,
                                          std::int32_t start_x, std::int32_t start_y);
  // Carves r from its own Width, Height and leftCorner (width and height are not read). Returns
  // r, or nothing (and changes nothing) when r's corner is CellLocation::INVALID.
  std::shared_ptr<VirtualRoom> CreateRoom(VirtualMap& map, std::int32_t width, std::int32_t height,
                                          std::shared_ptr<VirtualRoom> r);

  // In every door operation start_floor_loc is a floor position of the room, passage_loc the
  // passage one step from it in direction and end_floor_loc the floor position beyond.

  // A door from room into the first room of the map whose cells hold end_floor_loc; both rooms
  // record the door and each other. Without such a room only the door itself is opened.
  void OpenRoomDoor(VirtualMap& map, VirtualRoom& room, CellLocation start_floor_loc,
                    CellLocation end_floor_loc, CellLocation passage_loc, DirectionType direction);
  // A door from room into a corridor; counted in the room's corridor doors only.
  void OpenCorridorDoor(VirtualMap& map, VirtualRoom& room, CellLocation start_floor_loc,
                        CellLocation end_floor_loc, CellLocation passage_loc, DirectionType direction);
  // Turns the passage into a door facing direction and connects the two floor positions.
  void OpenDoor(VirtualMap& map, CellLocation start_floor_loc, CellLocation end_floor_loc,
                CellLocation passage_loc, DirectionType direction);

  // A door pass over a finished room: tries a door through every wall on the room's outline.
  void CreateDoors_Post(VirtualMap& map, VirtualRoom& r);
  // Opens a door from start_floor_loc towards direction when the rules allow it; true when a
  // door was opened.
  bool CheckDoorCreation(VirtualMap& map, VirtualRoom& r, CellLocation start_floor_loc,
                         DirectionType direction);
  // True when the door towards the corridor position end_floor_loc is to be left out.
  bool CheckSkipDoorToCorridor(VirtualMap& map, VirtualRoom& r, CellLocation end_floor_loc);

 private:
  // The first room of map.rooms whose cells hold l, or nullptr.
  VirtualRoom* RoomHolding(const VirtualMap& map, CellLocation l) const;

  bool indexOwners_ = false;
  std::unordered_map<std::uint64_t, std::shared_ptr<VirtualRoom>> owners_;
};

}  // namespace DungeonGenerator
