// The rows korvane batch --format csv prints, made in this process: batch_csv_header(metrics,
// sweep_keys) and batch_csv_rows(settings, seeds, metrics, sweep_values, where), one generation per
// seed on one generator with the GIL released. A seed whose generation fails gets a row with its
// error, worded as the batch words it, and the rows go on. The readers of --metrics, --where and
// --sweep and the rows' text are the library's (korvane/batch.h), the tool's own code, so the text
// is the tool's byte for byte. A sweep's values lead every row; where (a MetricFilter, or a callable
// given every metric and the seed) keeps the rows it finds true (a failed seed's row is always kept).

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "korvane/batch.h"
#include "korvane/generator.h"
#include "korvane/metrics.h"
#include "python/module/bindings.h"

namespace py = pybind11;

namespace korvane_python {
namespace {

// None, "a,b,c" or "all" as --metrics cuts it, or a list of names.
using MetricsArgument = std::optional<std::variant<std::string, std::vector<std::string>>>;

std::vector<std::string> MetricsOrDefault(const MetricsArgument& asked) {
  if (!asked) return korvane::DefaultMetricNames();
  if (const auto* text = std::get_if<std::string>(&*asked))
    return text->empty() ? korvane::DefaultMetricNames()
                         : korvane::ChooseMetrics(korvane::SplitMetricList(*text));
  return korvane::ChooseMetrics(std::get<std::vector<std::string>>(*asked));
}

// A refusal's message may quote a cut expression that ends inside a character; Python is given it
// with such bytes replaced rather than a decoding error.
[[noreturn]] void RaiseValueError(const korvane::BatchError& e) {
  const std::string message = e.what();
  py::object text = py::reinterpret_steal<py::object>(
      PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "replace"));
  if (!text) throw py::error_already_set();
  PyErr_SetObject(PyExc_ValueError, text.ptr());
  throw py::error_already_set();
}

template <typename F>
auto Refusing(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const korvane::BatchError& e) {
    RaiseValueError(e);
  }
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

// What a callable where is given: every metric as the batch's result line holds it, and the seed.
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

bool Passes(const py::object& where, std::int32_t seed, const korvane::DungeonMetrics& measured) {
  if (py::isinstance<korvane::MetricFilter>(where))
    return where.cast<const korvane::MetricFilter&>().Passes(measured, seed);
  return py::bool_(where(FilterValues(seed, measured)));
}

void BindMetricFilter(py::module_& m) {
  py::class_<korvane::MetricFilter>(
      m, "MetricFilter",
      "A parsed korvane batch --where: \"rooms>=5 and linearity<0.4\". Called with "
      "a dict of every metric and \"seed\", true when the seed passes; picklable.")
      .def(py::init([](const std::string& text) {
             return Refusing([&] { return korvane::MetricFilter::Parse(text); });
           }),
           py::arg("text"), "ValueError with --where's message for text it refuses.")
      .def_property_readonly("text", &korvane::MetricFilter::Text)
      .def(
          "__call__",
          [](const korvane::MetricFilter& filter, const py::dict& values) {
            return filter.Passes(
                [&](const std::string& name) { return values[py::str(name)].cast<double>(); });
          },
          py::arg("values"))
      .def("__repr__",
           [](const korvane::MetricFilter& filter) {
             return "korvane.MetricFilter(" + py::repr(py::str(filter.Text())).cast<std::string>() + ")";
           })
      .def(py::pickle([](const korvane::MetricFilter& filter) { return py::make_tuple(filter.Text()); },
                      [](const py::tuple& state) {
                        return Refusing(
                            [&] { return korvane::MetricFilter::Parse(state[0].cast<std::string>()); });
                      }));
}

void BindSweep(py::module_& m) {
  py::class_<korvane::Sweep>(
      m, "Sweep",
      "The korvane batch --sweep KEY=A..B[:STEP] texts of a batch: the cartesian product "
      "of their values, the first sweep outermost; a point is each key's value index.")
      .def(py::init([](const std::vector<std::string>& texts) {
             return Refusing([&] { return korvane::Sweep::Parse(texts); });
           }),
           py::arg("texts"), "ValueError with --sweep's message for a text it refuses or a key swept twice.")
      .def_property_readonly("keys", &korvane::Sweep::Keys)
      .def_property_readonly(
          "point_count",
          [](const korvane::Sweep& sweep) { return Refusing([&] { return sweep.PointCount(); }); },
          "The number of points; ValueError past 2^40.")
      .def("point", &korvane::Sweep::Point, py::arg("index"), "The point at index, in the tool's order.")
      .def("checked_points", &korvane::Sweep::CheckedPoints,
           "The points whose settings the tool checks before its first seed, in its order.")
      .def("values", &korvane::Sweep::Values, py::arg("point"), "The keys' values at point.")
      .def(
          "apply",
          [](const korvane::Sweep& sweep, const std::string& text, const std::string& source,
             const std::vector<std::int64_t>& point) {
            return Refusing([&] { return sweep.Apply(text, source, point); });
          },
          py::arg("text"), py::arg("source"), py::arg("point"),
          "The settings JSON text with each key set to its value at point (SettingsError naming the key "
          "whose section is not an object).");
}

}  // namespace

void BindBatch(py::module_& m) {
  BindMetricFilter(m);
  BindSweep(m);
  m.def(
      "batch_csv_header",
      [](const MetricsArgument& metrics, const std::vector<std::string>& sweepKeys) {
        return Refusing([&] { return korvane::BatchCsvHeader(sweepKeys, MetricsOrDefault(metrics)); });
      },
      py::arg("metrics") = py::none(), py::arg("sweep_keys") = std::vector<std::string>{},
      "The header line of korvane batch --format csv with these metrics (its five unless told; \"all\", "
      "\"a,b\" or a list), after the swept keys' columns.");
  m.def(
      "batch_csv_rows",
      [](const korvane::Settings& settings, const std::vector<std::int32_t>& seeds,
         const MetricsArgument& metrics, const std::vector<korvane::SweepValue>& sweepValues,
         const std::optional<py::object>& where) {
        const std::vector<std::string> chosen = Refusing([&] { return MetricsOrDefault(metrics); });
        // Refused settings refuse the whole batch before any seed runs, as the tool does.
        settings.Check();
        std::vector<SeedOutcome> outcomes;
        outcomes.reserve(seeds.size());
        {
          py::gil_scoped_release released;
          korvane::Generator generator;
          for (const std::int32_t seed : seeds) outcomes.push_back(RunSeed(generator, settings, seed));
        }
        std::vector<std::string> rows;
        rows.reserve(seeds.size());
        for (std::size_t i = 0; i < seeds.size(); ++i) {
          const SeedOutcome& outcome = outcomes[i];
          if (!outcome.measured) {
            rows.push_back(korvane::BatchCsvErrorRow(sweepValues, seeds[i], outcome.error, chosen));
            continue;
          }
          if (where && !where->is_none() && !Passes(*where, seeds[i], *outcome.measured)) continue;
          rows.push_back(korvane::BatchCsvRow(sweepValues, seeds[i], *outcome.measured, chosen));
        }
        return rows;
      },
      py::arg("settings"), py::arg("seeds"), py::arg("metrics") = py::none(),
      py::arg("sweep_values") = std::vector<korvane::SweepValue>{}, py::arg("where") = py::none(),
      "The korvane batch --format csv rows of these seeds, in the order given, each with its line feed: "
      "the sweep's values first, and only the rows where passes (a MetricFilter, or a callable given a dict "
      "of every metric and \"seed\"; a failed seed's row is always kept).");
  m.def(
      "batch_csv_failed_rows",
      [](const std::vector<std::int32_t>& seeds, const std::string& error, const MetricsArgument& metrics,
         const std::vector<korvane::SweepValue>& sweepValues) {
        const std::vector<std::string> chosen = Refusing([&] { return MetricsOrDefault(metrics); });
        std::vector<std::string> rows;
        rows.reserve(seeds.size());
        for (const std::int32_t seed : seeds)
          rows.push_back(korvane::BatchCsvErrorRow(sweepValues, seed, error, chosen));
        return rows;
      },
      py::arg("seeds"), py::arg("error"), py::arg("metrics") = py::none(),
      py::arg("sweep_values") = std::vector<korvane::SweepValue>{},
      "The rows of seeds that did not run, each with this error (settings a sweep made that were refused, "
      "a task that failed).");
  m.def("metric_names", &korvane::MetricNames, "Every metric, in the order of a batch's columns.");
  m.def("default_metric_names", &korvane::DefaultMetricNames,
        "The metrics korvane batch prints unless told.");
}

}  // namespace korvane_python
