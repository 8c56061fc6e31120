// The rows korvane batch --format csv prints, made in this process: batch_csv_header(metrics) and
// batch_csv_rows(settings, seeds, metrics), one generation per seed on one generator with the GIL
// released. A seed whose generation fails gets a row with its error, worded as the batch words it,
// and the rows go on. Numbers are written as the tool writes them (the same JSON writer), so the
// text is the tool's byte for byte.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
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

std::string Header(const std::vector<std::string>& metrics) {
  std::vector<std::string> cells{"seed"};
  cells.insert(cells.end(), metrics.begin(), metrics.end());
  cells.emplace_back("error");
  return Joined(cells);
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

std::string SeedRow(korvane::Generator& generator, const korvane::Settings& settings, std::int32_t seed,
                    const std::vector<std::string>& metrics) {
  try {
    korvane::Settings seeded = settings;
    seeded.generator.seed = seed;
    seeded.generator.useSeed = true;
    return MetricsRow(seed, korvane::MeasureDungeon(generator.Generate(seeded)), metrics);
  } catch (const korvane::GenerationError& e) {
    return ErrorRow(seed, std::string("generation failed: ") + e.what(), metrics.size());
  } catch (const std::bad_alloc&) {
    return ErrorRow(seed, "ran out of memory", metrics.size());
  } catch (const std::exception& e) {
    return ErrorRow(seed, e.what(), metrics.size());
  }
}

}  // namespace

void BindBatch(py::module_& m) {
  m.def(
      "batch_csv_header",
      [](const std::optional<std::vector<std::string>>& metrics) {
        return Header(MetricsOrDefault(metrics));
      },
      py::arg("metrics") = py::none(),
      "The header line of korvane batch --format csv with these metrics (its five unless told; \"all\").");
  m.def(
      "batch_csv_rows",
      [](const korvane::Settings& settings, const std::vector<std::int32_t>& seeds,
         const std::optional<std::vector<std::string>>& metrics) {
        const std::vector<std::string> chosen = MetricsOrDefault(metrics);
        // Refused settings refuse the whole batch before any seed runs, as the tool does.
        settings.Check();
        std::vector<std::string> rows;
        py::gil_scoped_release released;
        korvane::Generator generator;
        rows.reserve(seeds.size());
        for (const std::int32_t seed : seeds) rows.push_back(SeedRow(generator, settings, seed, chosen));
        return rows;
      },
      py::arg("settings"), py::arg("seeds"), py::arg("metrics") = py::none(),
      "One korvane batch --format csv row per seed, in the order given, each with its line feed.");
  m.def("metric_names", &korvane::MetricNames, "Every metric, in the order of a batch's columns.");
  m.def("default_metric_names", &korvane::DefaultMetricNames,
        "The metrics korvane batch prints unless told.");
}

}  // namespace korvane_python
