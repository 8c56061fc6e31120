// The rows korvane batch --format csv prints, made in this process: batch_csv_header(metrics,
// sweep_keys) and batch_csv_rows(settings, seeds, metrics, sweep_values, where), one generation per
// seed on one generator with the GIL released. A seed whose generation fails gets a row with its
// error, worded as the batch words it, and the rows go on. Numbers are written as the tool writes
// them (the same JSON writer), so the text is the tool's byte for byte. A sweep's values lead every
// row; where, a callable given every metric and the seed, keeps the rows it finds true (a failed
// seed's row is always kept), as --where does.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "korvane/generator.h"
#include "korvane/metrics.h"
#include "python/module/bindings.h"

namespace py = pybind11;

namespace korvane_python {
namespace {

// RFC 4180: a cell with a comma, quote or line break is quoted, its quotes doubled.
std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string Joined(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
  return line + "\n";
}

// "all", or known metric names without repeats; ValueError naming the unknown ones otherwise.
std::vector<std::string> ChosenMetrics(const std::vector<std::string>& asked) {
  const std::vector<std::string>& names = korvane::MetricNames();
  if (asked.size() == 1 && asked[0] == "all") return names;
  std::vector<std::string> chosen, unknown;
  for (const std::string& name : asked) {
    if (std::find(names.begin(), names.end(), name) == names.end())
      unknown.push_back("\"" + name + "\"");
    else if (std::find(chosen.begin(), chosen.end(), name) == chosen.end())
      chosen.push_back(name);
  }
  if (!unknown.empty()) {
    std::string message = unknown.size() > 1 ? "unknown metrics " : "unknown metric ";
    for (std::size_t i = 0; i < unknown.size(); ++i) message += (i ? ", " : "") + unknown[i];
    message += "; known are all";
    for (const std::string& n : names) message += ", " + n;
    throw py::value_error(message);
  }
  return chosen;
}

std::vector<std::string> MetricsOrDefault(const std::optional<std::vector<std::string>>& asked) {
  return asked ? ChosenMetrics(*asked) : korvane::DefaultMetricNames();
}

// A sweep's value as the settings hold it: a whole number or a decimal.
using SweepValue = std::variant<std::int64_t, double>;

std::string Header(const std::vector<std::string>& metrics, const std::vector<std::string>& sweepKeys) {
  std::vector<std::string> cells;
  for (const std::string& key : sweepKeys) cells.push_back(CsvCell(key));
  cells.emplace_back("seed");
  cells.insert(cells.end(), metrics.begin(), metrics.end());
  cells.emplace_back("error");
  return Joined(cells);
}

// The sweep's cells that lead a row, each with its comma.
std::string SweepCells(const std::vector<SweepValue>& values) {
  std::string cells;
  for (const SweepValue& v : values)
    cells += std::visit([](auto number) { return nlohmann::json(number).dump(); }, v) + ",";
  return cells;
}

std::string MetricsRow(std::int32_t seed, const korvane::DungeonMetrics& measured,
                       const std::vector<std::string>& metrics) {
  std::vector<std::string> cells{nlohmann::json(seed).dump()};
  for (const std::string& name : metrics) {
    const double v = *korvane::MetricValue(measured, name);
    cells.push_back(korvane::MetricIsWhole(name) ? nlohmann::json(static_cast<std::int64_t>(v)).dump()
                                                 : nlohmann::json(v).dump());
  }
  cells.emplace_back();
  return Joined(cells);
}

std::string ErrorRow(std::int32_t seed, const std::string& error, std::size_t metricCount) {
  std::vector<std::string> cells{nlohmann::json(seed).dump()};
  cells.resize(1 + metricCount);
  cells.push_back(CsvCell(error));
  return Joined(cells);
}

// One seed's outcome: its metrics, or the error its row shows.
struct SeedOutcome {
  std::optional<korvane::DungeonMetrics> measured;
  std::string error;
};

SeedOutcome RunSeed(korvane::Generator& generator, const korvane::Settings& settings, std::int32_t seed) {
  try {
    korvane::Settings seeded = settings;
    seeded.generator.seed = seed;
    seeded.generator.useSeed = true;
    return {korvane::MeasureDungeon(generator.Generate(seeded)), {}};
  } catch (const korvane::GenerationError& e) {
    return {std::nullopt, std::string("generation failed: ") + e.what()};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, "ran out of memory"};
  } catch (const std::exception& e) {
    return {std::nullopt, e.what()};
  }
}

// What where is given: every metric as the batch's result line holds it, and the seed.
py::dict FilterValues(std::int32_t seed, const korvane::DungeonMetrics& measured) {
  py::dict values;
  for (const std::string& name : korvane::MetricNames()) {
    const double v = *korvane::MetricValue(measured, name);
    values[py::str(name)] =
        korvane::MetricIsWhole(name) ? static_cast<double>(static_cast<std::int64_t>(v)) : v;
  }
  values["seed"] = static_cast<double>(seed);
  return values;
}

}  // namespace

void BindBatch(py::module_& m) {
  m.def(
      "batch_csv_header",
      [](const std::optional<std::vector<std::string>>& metrics, const std::vector<std::string>& sweepKeys) {
        return Header(MetricsOrDefault(metrics), sweepKeys);
      },
      py::arg("metrics") = py::none(), py::arg("sweep_keys") = std::vector<std::string>{},
      "The header line of korvane batch --format csv with these metrics (its five unless told; \"all\"), "
      "after the swept keys' columns.");
  m.def(
      "batch_csv_rows",
      [](const korvane::Settings& settings, const std::vector<std::int32_t>& seeds,
         const std::optional<std::vector<std::string>>& metrics, const std::vector<SweepValue>& sweepValues,
         const std::optional<py::function>& where) {
        const std::vector<std::string> chosen = MetricsOrDefault(metrics);
        // Refused settings refuse the whole batch before any seed runs, as the tool does.
        settings.Check();
        std::vector<SeedOutcome> outcomes;
        outcomes.reserve(seeds.size());
        {
          py::gil_scoped_release released;
          korvane::Generator generator;
          for (const std::int32_t seed : seeds) outcomes.push_back(RunSeed(generator, settings, seed));
        }
        const std::string lead = SweepCells(sweepValues);
        std::vector<std::string> rows;
        rows.reserve(seeds.size());
        for (std::size_t i = 0; i < seeds.size(); ++i) {
          const SeedOutcome& outcome = outcomes[i];
          if (!outcome.measured) {
            rows.push_back(lead + ErrorRow(seeds[i], outcome.error, chosen.size()));
            continue;
          }
          if (where && !py::bool_((*where)(FilterValues(seeds[i], *outcome.measured)))) continue;
          rows.push_back(lead + MetricsRow(seeds[i], *outcome.measured, chosen));
        }
        return rows;
      },
      py::arg("settings"), py::arg("seeds"), py::arg("metrics") = py::none(),
      py::arg("sweep_values") = std::vector<SweepValue>{}, py::arg("where") = py::none(),
      "The korvane batch --format csv rows of these seeds, in the order given, each with its line feed: "
      "the sweep's values first, and only the rows where(values) finds true (a dict of every metric and "
      "\"seed\"; a failed seed's row is always kept).");
  m.def(
      "batch_csv_failed_rows",
      [](const std::vector<std::int32_t>& seeds, const std::string& error,
         const std::optional<std::vector<std::string>>& metrics, const std::vector<SweepValue>& sweepValues) {
        const std::size_t metricCount = MetricsOrDefault(metrics).size();
        const std::string lead = SweepCells(sweepValues);
        std::vector<std::string> rows;
        rows.reserve(seeds.size());
        for (const std::int32_t seed : seeds) rows.push_back(lead + ErrorRow(seed, error, metricCount));
        return rows;
      },
      py::arg("seeds"), py::arg("error"), py::arg("metrics") = py::none(),
      py::arg("sweep_values") = std::vector<SweepValue>{},
      "The rows of seeds that did not run, each with this error (settings a sweep made that were refused, "
      "a task that failed).");
  m.def("metric_names", &korvane::MetricNames, "Every metric, in the order of a batch's columns.");
  m.def("default_metric_names", &korvane::DefaultMetricNames,
        "The metrics korvane batch prints unless told.");
}

}  // namespace korvane_python
