#include "generation/bsp_tree_node_bounds.h"

namespace DungeonGenerator {

bool BSPTreeNodeBounds::Contain(CellLocation l) const {
  // C++ integer division truncates towards zero, which is the halving wanted here.
  const std::int32_t a = l.x / 2;
  const std::int32_t b = l.y / 2;
  return a >= min_x && a < max_x && b >= min_y && b < max_y;
}

std::string BSPTreeNodeBounds::ToString() const {
  return "X[" + std::to_string(min_x) + "," + std::to_string(max_x) + "] Y[" + std::to_string(min_y) + "," +
         std::to_string(max_y) + "]";
}

}  // namespace DungeonGenerator
