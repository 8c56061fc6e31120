// The public entry of the metrics: a dungeon's storeys as generated, measured by storey_metrics.

#include "korvane/metrics.h"
#include "library/internal.h"
#include "library/metric_table.h"
#include "library/storey_metrics.h"

namespace korvane {

const std::vector<std::string>& MetricNames() { return metric_table::Names(); }

const std::vector<std::string>& DefaultMetricNames() { return metric_table::DefaultNames(); }

std::optional<double> MetricValue(const DungeonMetrics& metrics, std::string_view name) {
  return metric_table::Value(metrics, name);
}

bool MetricIsWhole(std::string_view name) { return metric_table::IsWhole(name); }

DungeonMetrics MeasureDungeon(const Dungeon& dungeon) {
  return MeasureStoreys(DungeonAccess::Of(dungeon).maps);
}

}  // namespace korvane
