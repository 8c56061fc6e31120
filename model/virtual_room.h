#pragma once

// One rectangular room carved into a storey: its floor rectangle, its floor positions, its doors
// towards corridors and other rooms, and the rooms it is joined to.

#include <cstdint>
#include <string>
#include <vector>

#include "model/cell_location.h"
#include "model/location_list.h"

namespace DungeonGenerator {

class VirtualMap;

class VirtualRoom {
 public:
  struct Dimensions {
    std::int32_t start_x = 0;
    std::int32_t width_x = 0;
    std::int32_t start_y = 0;
    std::int32_t width_y = 0;
    std::int32_t storey = 0;

    friend bool operator==(const Dimensions&, const Dimensions&) = default;
  };

  VirtualRoom(std::int32_t w, std::int32_t h, CellLocation l);

  // Index in the map's room list; the generator sets it when it appends the room.
  std::int32_t sequentialId = 0;
  // Size in floor positions.
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // Lower-left floor position.
  CellLocation leftCorner;
  std::vector<CellLocation> doors;
  // The room's floor positions, with a membership index for containsLocation.
  LocationList cells;
  std::vector<CellLocation> corridorDoors;
  std::vector<CellLocation> roomDoors;
  std::int32_t doorsNumber = 0;
  std::int32_t corridorExit = 0;
  std::vector<std::int32_t> connectedRoomsIds;

  bool containsLocation(CellLocation l) const { return cells.Contains(l); }
  // l lies in the floor rectangle, whatever its cell type.
  bool IsInRoom(CellLocation l) const;
  // l lies on the ring of walls and columns around the floor, corners included.
  bool IsInBorder(CellLocation l) const;
  void AddDoorToAnotherRoom(CellLocation passage);
  void ConnectRoom(const VirtualRoom& otherRoom);
  // Logs "CHECK: <id>" for each connected room it looks at.
  bool IsAlreadyConnectedToARoomAt(CellLocation l, const VirtualMap& map) const;
  bool IsConnectedToCorridor() const { return corridorExit > 0; }
  // The ring's passages: south side west to east, west side upwards, north side east to west,
  // east side downwards.
  std::vector<CellLocation> getBorders() const;
  // Always storey 0; the map's GetRoomDimensions fills in the storey.
  Dimensions GetDimensions() const;
  // The text of leftCorner.
  std::string ToString() const { return leftCorner.ToString(); }

  // Corners of the ring: c0 lower-left, c1 upper-right.
  CellLocation RingLowerCorner() const { return CellLocation(leftCorner.x - 1, leftCorner.y - 1); }
  CellLocation RingUpperCorner() const;
};

}  // namespace DungeonGenerator
