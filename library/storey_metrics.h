#pragma once

// The metrics of a generation's storeys, read from the model's storey storage. Engine-free, so
// the tool's batch and the public library measure with the same code.

#include <memory>
#include <vector>

#include "korvane/metrics.h"
#include "model/virtual_map.h"

namespace korvane {

// Only reads the storeys; uses the distances their generation computed from each entrance.
DungeonMetrics MeasureStoreys(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys);

}  // namespace korvane
