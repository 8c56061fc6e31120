#pragma once

// korvane batch's readers and rows for programs: the --metrics list, the --where filter, the
// --sweep axes and the CSV text, made by the same code as the tool's, so that a program running
// its own batch prints the tool's rows byte for byte and refuses what the tool refuses in its words.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "korvane/export.h"
#include "korvane/metrics.h"

namespace korvane {

// A metric list, where expression or sweep that korvane batch refuses; what() is its message
// ("--where: unknown metric \"roms\" at character 1 in \"roms>3\"").
class KORVANE_API BatchError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The metrics of "a,b,c" or "all", as --metrics reads it (names trimmed of spaces, repeats
// dropped). BatchError naming the unknown names and the known ones otherwise.
KORVANE_API std::vector<std::string> ParseMetricList(const std::string& text);
// The names of "a, b,c" as --metrics cuts them: at each comma, trimmed of spaces.
KORVANE_API std::vector<std::string> SplitMetricList(const std::string& text);
// The same for names already apart: {"all"} is every metric. BatchError ("unknown metric ...").
KORVANE_API std::vector<std::string> ChooseMetrics(const std::vector<std::string>& names);

// A parsed --where: "rooms>=5 and linearity<0.4" over the metrics (docs/metrics.md) and seed.
class KORVANE_API MetricFilter {
 public:
  // BatchError, naming what is wrong and at which character, for text --where refuses.
  static MetricFilter Parse(std::string_view text);
  const std::string& Text() const;
  // Whether the seed's metrics pass.
  bool Passes(const DungeonMetrics& metrics, std::int32_t seed) const;
  // The same with each name's value from value (asked only for names the expression reads).
  bool Passes(const std::function<double(const std::string&)>& value) const;

  struct State;

 private:
  explicit MetricFilter(std::shared_ptr<const State> state) : state_(std::move(state)) {}
  std::shared_ptr<const State> state_;
};

// One value of a swept key: a whole number when the sweep's A, B and STEP all are.
using SweepValue = std::variant<std::int64_t, double>;

// The --sweep KEY=A..B[:STEP] texts of a batch: the cartesian product of their values, the first
// sweep outermost. A point is the index of each axis' value.
class KORVANE_API Sweep {
 public:
  // BatchError for a text --sweep refuses or a key swept twice. No texts: one point, no keys.
  static Sweep Parse(const std::vector<std::string>& texts);
  const std::vector<std::string>& Keys() const;
  // How many points the product has; BatchError past 2^40, as the tool refuses.
  std::int64_t PointCount() const;
  // The point at index (0 <= index < PointCount()), in the tool's order.
  std::vector<std::int64_t> Point(std::int64_t index) const;
  // The points whose settings the tool checks before its first seed, in its order.
  std::vector<std::vector<std::int64_t>> CheckedPoints() const;
  // The keys' values at point.
  std::vector<SweepValue> Values(const std::vector<std::int64_t>& point) const;
  // The settings JSON with each key set to its value at point, sections made as needed. Text that
  // is no JSON object comes back as it is, for the settings reader to refuse; SettingsError naming
  // source and the key when a key's section is not an object.
  std::string Apply(const std::string& settingsJson, const std::string& source,
                    const std::vector<std::int64_t>& point) const;

  struct State;

 private:
  explicit Sweep(std::shared_ptr<const State> state) : state_(std::move(state)) {}
  std::shared_ptr<const State> state_;
};

// The header line of korvane batch --format csv: the swept keys, seed, the metrics, error.
KORVANE_API std::string BatchCsvHeader(const std::vector<std::string>& sweepKeys,
                                       const std::vector<std::string>& metrics);
// A seed's row (with its line feed): the point's values, the seed and its metrics.
KORVANE_API std::string BatchCsvRow(const std::vector<SweepValue>& values, std::int32_t seed,
                                    const DungeonMetrics& measured, const std::vector<std::string>& metrics);
// The row of a seed that failed with error: its metrics' cells empty.
KORVANE_API std::string BatchCsvErrorRow(const std::vector<SweepValue>& values, std::int32_t seed,
                                         const std::string& error, const std::vector<std::string>& metrics);

}  // namespace korvane
