#include "korvane/batch.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "korvane/settings.h"
#include "library/batch/batch_rows.h"
#include "library/batch/batch_sweep.h"
#include "library/batch/metric_filter.h"
#include "library/batch/metrics_json.h"
#include "library/metric_table.h"
#include "library/settings/settings_error.h"

namespace korvane {

struct MetricFilter::State {
  std::string text;
  korvane_tool::MetricFilter filter;
};

struct Sweep::State {
  std::vector<korvane_tool::SweepAxis> axes;
  std::vector<std::string> keys;
};

namespace {

template <typename T>
T Accepted(std::optional<T> value, const std::string& problem) {
  if (!value) throw BatchError(problem);
  return std::move(*value);
}

std::vector<nlohmann::ordered_json> ValuesJson(const std::vector<SweepValue>& values) {
  std::vector<nlohmann::ordered_json> json;
  for (const SweepValue& v : values) std::visit([&](auto number) { json.emplace_back(number); }, v);
  return json;
}

korvane_tool::BatchColumns CsvColumns(std::size_t sweepKeys, const std::vector<std::string>& metrics) {
  korvane_tool::BatchColumns columns;
  // A row's cells do not name the keys; only their number matters.
  columns.sweepKeys.resize(sweepKeys);
  columns.metrics = metrics;
  return columns;
}

}  // namespace

std::vector<std::string> ParseMetricList(const std::string& text) {
  std::string problem;
  return Accepted(korvane_tool::ParseMetricList(text, problem), problem);
}

std::vector<std::string> SplitMetricList(const std::string& text) {
  return korvane_tool::SplitMetricList(text);
}

std::vector<std::string> ChooseMetrics(const std::vector<std::string>& names) {
  if (names.size() == 1 && names[0] == "all") return metric_table::Names();
  std::string problem;
  return Accepted(korvane_tool::ChosenMetrics(names, problem), problem);
}

MetricFilter MetricFilter::Parse(std::string_view text) {
  std::string problem;
  korvane_tool::MetricFilter filter =
      Accepted(korvane_tool::MetricFilter::Parse(text, korvane_tool::FilterNames(), problem), problem);
  return MetricFilter(std::make_shared<const State>(State{std::string(text), std::move(filter)}));
}

const std::string& MetricFilter::Text() const { return state_->text; }

bool MetricFilter::Passes(const DungeonMetrics& metrics, std::int32_t seed) const {
  // The values a batch's result line holds: counts as whole numbers.
  return state_->filter.Passes([&](const std::string& name) {
    if (name == "seed") return static_cast<double>(seed);
    const double v = *metric_table::Value(metrics, name);
    return metric_table::IsWhole(name) ? static_cast<double>(static_cast<std::int64_t>(v)) : v;
  });
}

bool MetricFilter::Passes(const std::function<double(const std::string&)>& value) const {
  return state_->filter.Passes(value);
}

Sweep Sweep::Parse(const std::vector<std::string>& texts) {
  std::string problem;
  State state;
  state.axes = Accepted(korvane_tool::ParseSweeps(texts, problem), problem);
  for (const korvane_tool::SweepAxis& axis : state.axes) state.keys.push_back(axis.key);
  return Sweep(std::make_shared<const State>(std::move(state)));
}

const std::vector<std::string>& Sweep::Keys() const { return state_->keys; }

std::int64_t Sweep::PointCount() const {
  std::string problem;
  return Accepted(korvane_tool::CheckedSweepPoints(state_->axes, problem), problem);
}

std::vector<std::int64_t> Sweep::Point(std::int64_t index) const {
  return korvane_tool::SweepPoint(state_->axes, index);
}

std::vector<std::vector<std::int64_t>> Sweep::CheckedPoints() const {
  return korvane_tool::CheckedPoints(state_->axes);
}

std::vector<SweepValue> Sweep::Values(const std::vector<std::int64_t>& point) const {
  std::vector<SweepValue> values;
  for (std::size_t k = 0; k < state_->axes.size(); ++k) {
    const nlohmann::ordered_json v = state_->axes[k].ValueAt(point.at(k));
    if (v.is_number_integer())
      values.emplace_back(v.get<std::int64_t>());
    else
      values.emplace_back(v.get<double>());
  }
  return values;
}

std::string Sweep::Apply(const std::string& settingsJson, const std::string& source,
                         const std::vector<std::int64_t>& point) const {
  if (point.size() != state_->axes.size()) throw BatchError("a sweep's point needs one index per swept key");
  try {
    return korvane_tool::SweptSettingsText(settingsJson, source, state_->axes, point);
  } catch (const korvane_tool::SettingsError& e) {
    throw SettingsError(e.File(), e.Key(), e.what());
  }
}

std::string BatchCsvHeader(const std::vector<std::string>& sweepKeys,
                           const std::vector<std::string>& metrics) {
  korvane_tool::BatchColumns columns = CsvColumns(0, metrics);
  columns.sweepKeys = sweepKeys;
  return korvane_tool::CsvHeader(columns);
}

std::string BatchCsvRow(const std::vector<SweepValue>& values, std::int32_t seed,
                        const DungeonMetrics& measured, const std::vector<std::string>& metrics) {
  const nlohmann::ordered_json result{{"seed", seed}, {"metrics", korvane_tool::MetricsJson(measured)}};
  return korvane_tool::BatchRow(result, ValuesJson(values), CsvColumns(values.size(), metrics),
                                korvane_tool::BatchFormat::Csv, std::nullopt);
}

std::string BatchCsvErrorRow(const std::vector<SweepValue>& values, std::int32_t seed,
                             const std::string& error, const std::vector<std::string>& metrics) {
  const nlohmann::ordered_json result{{"seed", seed}, {"error", error}};
  return korvane_tool::BatchRow(result, ValuesJson(values), CsvColumns(values.size(), metrics),
                                korvane_tool::BatchFormat::Csv, std::nullopt);
}

}  // namespace korvane
