#pragma once

// One conversion pass over a storey for the interpreters: every cell is converted as
// a copy, x outer and y inner, and the copies replace the map's cells only when the whole storey
// is done. So every neighbour test of the pass reads the storey as it was before the pass, and a
// pass stopped by an error leaves the storey untouched.

#include <cstddef>
#include <cstdint>

#include "model/virtual_cell.h"
#include "model/virtual_cell_grid.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

// convert(map, copy) is called once per filled slot of the grid. The copies live in the grid's
// second piece buffer (they share their originals' connection lists), which replaces the cells
// only after the last one; nothing is allocated per position.
template <class ConvertCell>
void ConvertEveryCellOnCopies(VirtualMap& map, ConvertCell&& convert) {
  const std::int32_t width = map.width > 0 ? map.width : 0;
  const std::int32_t height = map.height > 0 ? map.height : 0;
  VirtualCellGrid& grid = map.cells;
  grid.BeginCopies();
  try {
    for (std::int32_t x = 0; x < width; ++x) {
      for (std::int32_t y = 0; y < height; ++y) {
        if (!grid.Filled(x, y)) continue;
        VirtualCell copy = grid.CopyIntoSecondBuffer(x, y);
        convert(map, copy);
      }
    }
  } catch (...) {
    grid.AbandonCopies();
    throw;
  }
  grid.CommitCopies();
}

}  // namespace DungeonGenerator
