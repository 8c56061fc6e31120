#pragma once

// A rectangle of floor positions (column a, row b is the grid position (2a + 1, 2b + 1)), minimum
// inclusive and maximum exclusive. Holds both the area of a partition node and the room inside it.

#include <cstdint>
#include <string>

#include "model/cell_location.h"

namespace DungeonGenerator {

struct BSPTreeNodeBounds {
  std::int32_t min_x = 0;
  std::int32_t min_y = 0;
  std::int32_t max_x = 0;
  std::int32_t max_y = 0;

  constexpr BSPTreeNodeBounds() = default;
  constexpr BSPTreeNodeBounds(std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY)
      : min_x(minX), min_y(minY), max_x(maxX), max_y(maxY) {}

  // l is a grid position; it is halved (rounding towards zero) into floor-position coordinates.
  bool Contain(CellLocation l) const;
  // "X[min_x,max_x] Y[min_y,max_y]".
  std::string ToString() const;

  friend constexpr bool operator==(const BSPTreeNodeBounds&, const BSPTreeNodeBounds&) = default;
};

}  // namespace DungeonGenerator
