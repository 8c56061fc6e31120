#pragma once

// One conversion pass over a storey for the interpreters: every cell is converted as
// a copy, x outer and y inner, and the copies replace the map's cells only when the whole storey
// is done. So every neighbour test of the pass reads the storey as it was before the pass, and a
// pass stopped by an error leaves the storey untouched.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/virtual_cell.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

// convert(map, copy) is called once per filled slot of the grid.
template <class ConvertCell>
void ConvertEveryCellOnCopies(VirtualMap& map, ConvertCell&& convert) {
  const std::int32_t width = map.width > 0 ? map.width : 0;
  const std::int32_t height = map.height > 0 ? map.height : 0;
  std::vector<std::unique_ptr<VirtualCell>> converted;
  converted.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t x = 0; x < width; ++x) {
    for (std::int32_t y = 0; y < height; ++y) {
      const VirtualCell* cell = map.GetCell(x, y);
      if (cell == nullptr) {
        converted.push_back(nullptr);
        continue;
      }
      std::unique_ptr<VirtualCell> copy = VirtualCell::Copy(*cell);
      convert(map, *copy);
      converted.push_back(std::move(copy));
    }
  }
  std::size_t next = 0;
  for (std::int32_t x = 0; x < width; ++x) {
    for (std::int32_t y = 0; y < height; ++y) {
      std::unique_ptr<VirtualCell>& copy = converted[next++];
      if (copy) map.SetCell(x, y, std::move(copy));
    }
  }
}

}  // namespace DungeonGenerator
