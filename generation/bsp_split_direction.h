#pragma once

// How a binary space partition node cuts its area.

#include <cstdint>

namespace DungeonGenerator {

enum class BSPSplitDirection : std::int32_t {
  // Cut along a row: the area's y range is divided.
  HORIZONTAL = 0,
  // Cut along a column: the area's x range is divided.
  VERTICAL = 1,
  // Number of directions; never a cut.
  MAX = 2,
};

// The direction the children of a node cut in: the cuts alternate.
constexpr BSPSplitDirection OtherSplitDirection(BSPSplitDirection dir) {
  return dir == BSPSplitDirection::HORIZONTAL ? BSPSplitDirection::VERTICAL : BSPSplitDirection::HORIZONTAL;
}

}  // namespace DungeonGenerator
