#pragma once

// The figures of one generation's storeys that a batch line reports: storeys, floor positions,
// rooms, the longest walk from the root (as VirtualMap::GetMaximumDistance, in grid steps, over
// the positions the walk reached; the largest over the storeys) and dead ends. Only reads the storeys.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/virtual_map.h"

namespace korvane_tool {

struct StoreyStatistics {
  std::int64_t storeys = 0;
  std::int64_t floors = 0;
  std::int64_t rooms = 0;
  std::int64_t longestWalk = 0;
  std::int64_t deadEnds = 0;
};

StoreyStatistics StatisticsOf(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys);

}  // namespace korvane_tool
