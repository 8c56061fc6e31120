#pragma once

// Checked cell access for the room generators: a slot that no reset has filled is a misuse of
// the map, reported like the map's own errors instead of dereferencing nothing.

#include <string>

#include "model/cell_location.h"
#include "model/errors.h"
#include "model/virtual_cell.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

// The cell at l; OutOfRangeError outside the grid (from the grid itself), InvalidOperationError
// for an empty slot.
inline VirtualCell RoomCellAt(const VirtualMap& map, CellLocation l) {
  CellPtr cell = map.GetCell(l);
  if (cell == nullptr)
    throw InvalidOperationError("The map has no cell at " + l.ToString() + "; reset it first.");
  return *cell;
}

// The same checks without making a view: the position's index in the grid's arrays.
inline std::size_t RequireRoomCell(const VirtualMap& map, CellLocation l) {
  const VirtualCellGrid& grid = map.cells;
  if (l.x < 0 || l.y < 0 || l.x >= grid.size_x || l.y >= grid.size_y) RoomCellAt(map, l);  // throws
  if (!grid.Filled(l.x, l.y))
    throw InvalidOperationError("The map has no cell at " + l.ToString() + "; reset it first.");
  return grid.IndexOf(l.x, l.y);
}

}  // namespace DungeonGenerator
