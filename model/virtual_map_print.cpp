// Text dumps of a map to the log: one text line per grid column.

#include <string>

#include "base/log.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

// Draws floor as o, walls as | and all else as x. In the log y grows to the right and x downwards.
void VirtualMap::Print() const {
  base::Log::Info(std::to_string(width) + "X" + std::to_string(height));
  std::string text;
  // The extra one per line is for the line break: 3 by 5 needs 18 characters.
  text.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height + 1));
  for (std::int32_t x = 0; x < width; ++x) {
    for (std::int32_t y = 0; y < height; ++y) {
      const VirtualCell& cell = CellAt(CellLocation(x, y));
      text += cell.IsFloor() ? 'o' : (cell.IsWall() ? '|' : 'x');
    }
    text += '\n';
  }
  base::Log::Info(text);
}

// Shows the distances left by the last walk. Other cell types add no character, so line lengths
// vary.
void VirtualMap::PrintDistances() const {
  base::Log::Info(std::to_string(width) + "X" + std::to_string(height));
  std::string text;
  for (std::int32_t x = 0; x < width; ++x) {
    for (std::int32_t y = 0; y < height; ++y) {
      const VirtualCell& cell = CellAt(CellLocation(x, y));
      if (cell.IsFloor()) {
        text += std::to_string(cell.distance_from_root);
      } else if (cell.IsRock()) {
        text += 'X';
      }
    }
    text += '\n';
  }
  base::Log::Info(text);
}

}  // namespace DungeonGenerator
