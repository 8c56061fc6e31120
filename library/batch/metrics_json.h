#pragma once

// A dungeon's metrics as JSON: every metric by its name (docs/metrics.md), in the order of a batch's
// columns, counts as whole numbers and shares and ratios as doubles. The batch's result lines and
// the workbench's generations carry the same object.

#include <nlohmann/json.hpp>

#include "korvane/metrics.h"

namespace korvane_tool {

nlohmann::ordered_json MetricsJson(const korvane::DungeonMetrics& metrics);

}  // namespace korvane_tool
