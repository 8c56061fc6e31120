#pragma once

// The metrics by name, for the tool and the library alike (the library's public functions of
// korvane/metrics.h forward here).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/metrics.h"

namespace korvane::metric_table {

// Every metric's name, in the order of a batch's columns.
const std::vector<std::string>& Names();
// The figures a batch prints unless told otherwise.
const std::vector<std::string>& DefaultNames();
std::optional<double> Value(const DungeonMetrics& metrics, std::string_view name);
bool IsWhole(std::string_view name);

}  // namespace korvane::metric_table
