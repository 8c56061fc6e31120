#pragma once

// korvane::DungeonMetrics: the figures dungeons are compared by (docs/metrics.md defines each one,
// with a small map counted by hand), summed over the storeys unless said otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/export.h"

namespace korvane {

class Dungeon;

struct DungeonMetrics {
  std::int64_t storeys = 0;
  // Floor positions that are floor (corridor or room), of all storeys.
  std::int64_t floors = 0;
  std::int64_t rooms = 0;
  // The largest over the storeys of the walk from the storey's entrance to its farthest position.
  std::int64_t longestWalk = 0;
  std::int64_t deadEnds = 0;
  // Room floor positions and corridor floor positions over all floor positions of the grids.
  double roomAreaShare = 0;
  double corridorShare = 0;
  // Each storey's walk from its entrance to its exit, summed.
  std::int64_t entranceToExitWalk = 0;
  // entranceToExitWalk over the sum of the storeys' longest walks; 0 when that sum is 0.
  double linearity = 0;
  std::int64_t junctions = 0;
  // Independent cycles of the connection graph: edges minus the edges of a spanning forest.
  std::int64_t loops = 0;
  std::int64_t doors = 0;
  // Upper storeys that start where the storey below ends.
  std::int64_t storeysJoined = 0;
};

// Every metric's name, in the order of a batch's columns.
KORVANE_API const std::vector<std::string>& MetricNames();
// The metrics a batch prints unless told otherwise (the figures it has always printed).
KORVANE_API const std::vector<std::string>& DefaultMetricNames();
// A metric by its name; nullopt for a name that is none.
KORVANE_API std::optional<double> MetricValue(const DungeonMetrics& metrics, std::string_view name);
// Whether the metric counts (a whole number) rather than a share or ratio.
KORVANE_API bool MetricIsWhole(std::string_view name);

// The metrics of a dungeon's storeys. On a dungeon from Generate these are the storeys as generated,
// the figures korvane batch prints; interpretation rewrites passages, so a later stage's differ.
KORVANE_API DungeonMetrics MeasureDungeon(const Dungeon& dungeon);

}  // namespace korvane
