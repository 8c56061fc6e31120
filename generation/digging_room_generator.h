#pragma once

// Places rooms into a maze that the digging generator has dug, thinned and reopened.
//
// It draws how many rooms to make and how large each is, puts each room where its placement
// scores lowest (see room_placement_search.h: covering earlier rooms costs most, covering
// walled-off positions next to the maze a little), carves it with a RoomGenerator and opens
// doors so that the room reaches every separate part of the maze it touches, plus further doors
// by chance. One instance serves one storey; every random
// draw comes from the map's generation context, in the order the methods below state.

#include <cstdint>
#include <memory>
#include <vector>

#include "generation/maze_components.h"
#include "generation/room_generator.h"
#include "generation/room_placement_index.h"
#include "generation/room_placement_search.h"
#include "generation/room_reachability.h"
#include "model/cell_location.h"
#include "model/direction_type.h"
#include "model/virtual_map.h"
#include "model/virtual_room.h"

namespace DungeonGenerator {

class DiggingRoomGenerator {
 public:
  // Bounds of the number of rooms attempted and of each room's size in floor positions. The
  // defaults are those of the digging generator's settings.
  std::int32_t minRooms = 1;
  std::int32_t maxRooms = 1;
  std::int32_t minRoomWidth = 2;
  std::int32_t maxRoomWidth = 2;
  std::int32_t minRoomHeight = 2;
  std::int32_t maxRoomHeight = 2;
  // Reverses the floor term of the placement score: rooms then go where there is no floor yet.
  bool forceRoomTransversal = false;
  // Chance, in percent out of 101 draws, of an extra door towards a part already reached.
  std::int32_t doorsDensityModifier = 0;

  void SetParameters(std::int32_t minRooms, std::int32_t maxRooms, std::int32_t minRoomWidth,
                     std::int32_t maxRoomWidth, std::int32_t minRoomHeight, std::int32_t maxRoomHeight,
                     bool forceRoomTransversal, std::int32_t doorsDensityModifier);

  // Draws the room count, fits the room sizes to the map and replaces map.rooms with the rooms
  // made, numbered in order.
  void CreateRooms(VirtualMap& map);
  // Lowers the maximum room height and width, in turns, until maxRooms rooms of the maximum size
  // fit into the map's floor positions, logging a warning for each step.
  void CheckDimensions(VirtualMap& map);
  // Draws one room's size, places, carves and opens its doors; nothing when it finds no place.
  std::shared_ptr<VirtualRoom> CreateRoom(VirtualMap& map, RoomGenerator& roomGenerator);
  // Sets r's corner to one of the best-scoring corners (one draw among the ties), or to
  // CellLocation::INVALID (no draw) when no corner qualifies.
  void PickBestRoomLocation(VirtualMap& map, VirtualRoom& r);
  // The tied best corners for r's size, in floorCells order, without drawing.
  std::vector<CellLocation> BestRoomLocations(const VirtualMap& map, const VirtualRoom& r) const;
  // Draws corners from the floor positions, without repeating one, until r fits; INVALID when no
  // corner fits (after drawing every floor position once).
  void PickRandomRoomLocation(VirtualMap& map, VirtualRoom& r);
  // True when every floor position of r's rectangle is one of the map's floor positions.
  bool IsRoomLocationValid(const VirtualMap& map, const VirtualRoom& r) const;
  // Opens a door to every separate part of the maze next to r's outline, and further doors to
  // parts already reached with the chance doorsDensityModifier.
  void CreateDoors(VirtualMap& map, VirtualRoom& r, RoomGenerator& roomGenerator);
  // A room door when end_floor_loc is a room floor, otherwise a corridor door.
  void CreateDoor(VirtualMap& map, VirtualRoom& r, RoomGenerator& roomGenerator, CellLocation start_floor_loc,
                  CellLocation end_floor_loc, DirectionType direction);

 private:
  // The map whose rooms CreateRooms is making, and what it keeps up to date meanwhile: the
  // placement scores (when the map's floor list is a reset's) and the maze's parts (when its
  // connections join floor positions only). Outside CreateRooms every question is answered
  // from the map as it is.
  const VirtualMap* roomsMap_ = nullptr;
  std::unique_ptr<RoomPlacementIndex> placementIndex_;
  MazeComponents components_;
  bool componentsTracked_ = false;
  // After a room was carved at r: the map changed within two cells of its rectangle.
  void RecutAround(const VirtualRoom& r);
  void RescoreAround(const VirtualRoom& r);

  // Tables of the placement search, reused by every room of the storey.
  mutable RoomPlacementSearch placementSearch_;
  // The connected parts of the maze while a room's doors are made; kept to reuse its buffers.
  RoomReachability reachability_;
};

}  // namespace DungeonGenerator
