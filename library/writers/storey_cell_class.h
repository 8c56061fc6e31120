#pragma once

// What one grid cell of a storey shows in the storey pictures: the PNG colours it by its class
// and the text picture gives each class a character, so both pictures always agree.

#include "model/virtual_map.h"

namespace korvane_tool {

enum class StoreyCellClass {
  // Beyond the storey's grid.
  Outside,
  Rock,
  CorridorFloor,
  RoomFloor,
  CorridorWall,
  RoomWall,
  Door,
  Entrance,
  Exit,
};

// The entrance and exit first, then doors, floors and walls by their kind; an open passage is
// floor only between two floors, a column position shows the wall it joins or the room floor it
// lies in, and everything else is rock.
StoreyCellClass ClassifyStoreyCell(const DungeonGenerator::VirtualMap& map, DungeonGenerator::CellLocation l);

}  // namespace korvane_tool
