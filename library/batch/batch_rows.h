#pragma once

// How korvane batch prints one seed's result: a JSON line (jsonl) or a CSV row under one header.
// A result is what a worker sends back: {"seed":N,"metrics":{...every metric...}[,"seconds":S]}
// or {"seed":N,"error":"..."[,"output":true]}. The columns are the sweep's keys, seed, the
// chosen metrics, seconds with --times, and (CSV only) error.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "library/batch/metric_filter.h"

namespace korvane_tool {

enum class BatchFormat { Jsonl, Csv };

struct BatchColumns {
  std::vector<std::string> sweepKeys;
  std::vector<std::string> metrics;
  bool times = false;
};

// The known metrics of asked without repeats; nullopt with the reason ("unknown metric \"x\"; known
// are all, ...") when one is unknown.
std::optional<std::vector<std::string>> ChosenMetrics(const std::vector<std::string>& asked,
                                                      std::string& problem);

// The names of "a, b,c" as --metrics cuts them: at each comma, trimmed of spaces.
std::vector<std::string> SplitMetricList(const std::string& text);

// The metrics of "a,b,c" or "all" as --metrics reads it; nullopt with the reason (naming the unknown ones and
// the known) otherwise.
std::optional<std::vector<std::string>> ParseMetricList(const std::string& text, std::string& problem);

// The CSV header line.
std::string CsvHeader(const BatchColumns& columns);

// The printed line of a result (with its line feed), or empty when where is given and the
// result's metrics do not pass it. A failed seed is always printed.
std::string BatchRow(const nlohmann::ordered_json& result,
                     const std::vector<nlohmann::ordered_json>& sweepValues, const BatchColumns& columns,
                     BatchFormat format, const std::optional<MetricFilter>& where);

// The names --where may use: every metric and seed.
std::vector<std::string> FilterNames();

}  // namespace korvane_tool
