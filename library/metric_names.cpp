// The metrics by name: the one table that batch columns, filters and the public API read.

#include <array>
#include <utility>

#include "library/metric_table.h"

namespace korvane {
namespace {

struct MetricField {
  const char* name;
  bool whole;
  double (*read)(const DungeonMetrics&);
};

template <auto Member>
double Read(const DungeonMetrics& m) {
  return static_cast<double>(m.*Member);
}

constexpr std::array kFields{
    MetricField{"storeys", true, Read<&DungeonMetrics::storeys>},
    MetricField{"floors", true, Read<&DungeonMetrics::floors>},
    MetricField{"rooms", true, Read<&DungeonMetrics::rooms>},
    MetricField{"longestWalk", true, Read<&DungeonMetrics::longestWalk>},
    MetricField{"deadEnds", true, Read<&DungeonMetrics::deadEnds>},
    MetricField{"roomAreaShare", false, Read<&DungeonMetrics::roomAreaShare>},
    MetricField{"corridorShare", false, Read<&DungeonMetrics::corridorShare>},
    MetricField{"entranceToExitWalk", true, Read<&DungeonMetrics::entranceToExitWalk>},
    MetricField{"linearity", false, Read<&DungeonMetrics::linearity>},
    MetricField{"junctions", true, Read<&DungeonMetrics::junctions>},
    MetricField{"loops", true, Read<&DungeonMetrics::loops>},
    MetricField{"doors", true, Read<&DungeonMetrics::doors>},
    MetricField{"storeysJoined", true, Read<&DungeonMetrics::storeysJoined>},
};

const MetricField* Find(std::string_view name) {
  for (const MetricField& f : kFields)
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

namespace metric_table {

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const MetricField& f : kFields) out.emplace_back(f.name);
    return out;
  }();
  return names;
}

const std::vector<std::string>& DefaultNames() {
  static const std::vector<std::string> names{"storeys", "floors", "rooms", "longestWalk", "deadEnds"};
  return names;
}

std::optional<double> Value(const DungeonMetrics& metrics, std::string_view name) {
  const MetricField* f = Find(name);
  if (!f) return std::nullopt;
  return f->read(metrics);
}

bool IsWhole(std::string_view name) {
  const MetricField* f = Find(name);
  return f && f->whole;
}

}  // namespace metric_table

}  // namespace korvane
