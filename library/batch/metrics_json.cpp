#include "library/batch/metrics_json.h"

#include <cstdint>
#include <string>

#include "library/metric_table.h"

namespace korvane_tool {

nlohmann::ordered_json MetricsJson(const korvane::DungeonMetrics& metrics) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const std::string& name : korvane::metric_table::Names()) {
    const double value = *korvane::metric_table::Value(metrics, name);
    if (korvane::metric_table::IsWhole(name))
      object[name] = static_cast<std::int64_t>(value);
    else
      object[name] = value;
  }
  return object;
}

}  // namespace korvane_tool
