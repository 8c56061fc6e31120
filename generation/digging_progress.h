#pragma once

// The digging algorithms' progress report: the positions visited of the storey's floor
// positions, every 256 positions dug (a report per position would cost more than the digging).

#include <cstdint>

#include "model/generation_context.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

inline void ReportDigging(const VirtualMap& map) {
  const GenerationContext& context = map.context();
  if (!context.ObservesProgress()) return;
  const auto visited = static_cast<std::int64_t>(map.visitedCells.size());
  if (visited % 256 != 0) return;
  context.ReportProgress({"digging", map.storey_number, visited,
                          static_cast<std::int64_t>(map.ActualWidth()) * map.ActualHeight()});
}

}  // namespace DungeonGenerator
