// korvane.Settings: read from a dict, JSON text or a file with the library's settings reader (the
// tool's own), written back as JSON or a dict; immutable from Python, so a generation that runs
// without the GIL reads settings nobody changes. Pickled as their JSON, for Dask's workers.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "korvane/settings.h"
#include "python/module/bindings.h"

namespace py = pybind11;

namespace korvane_python {
namespace {

korvane::Limits LimitsOf(std::optional<std::int64_t> maxFloorPositions) {
  korvane::Limits limits;
  if (maxFloorPositions) limits.maxFloorPositions = *maxFloorPositions;
  return limits;
}

korvane::Settings FromJson(const std::string& text, const std::string& source,
                           std::optional<std::int64_t> maxFloorPositions) {
  return korvane::Settings::FromJson(text, source, LimitsOf(maxFloorPositions));
}

// A 32-bit seed given signed or unsigned, as a settings file may give it.
std::int32_t SeedValue(std::int64_t seed, const korvane::Settings& settings) {
  if (seed < std::numeric_limits<std::int32_t>::min() || seed > std::numeric_limits<std::uint32_t>::max())
    throw korvane::SettingsError(settings.source, "generator.seed",
                                 "the seed " + std::to_string(seed) + " is not a 32-bit integer");
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(seed));
}

}  // namespace

void BindSettings(py::module_& m) {
  py::class_<korvane::Settings>(m, "Settings",
                                "Everything one generation is made from, as in a settings file "
                                "(docs/dungeon-files.md).")
      .def_static("from_json", &FromJson, py::arg("text"), py::arg("source") = "settings",
                  py::arg("max_floor_positions") = py::none(),
                  "Reads settings JSON; SettingsError naming the dotted key for anything refused.")
      .def_static(
          "from_dict",
          [](const py::dict& d, const std::string& source, std::optional<std::int64_t> maxFloorPositions) {
            const std::string text = py::str(py::module_::import("json").attr("dumps")(d));
            return FromJson(text, source, maxFloorPositions);
          },
          py::arg("d"), py::arg("source") = "settings", py::arg("max_floor_positions") = py::none(),
          "Settings from a dict laid out as a settings file.")
      .def_static(
          "from_file",
          [](const py::object& path, std::optional<std::int64_t> maxFloorPositions) {
            const std::string file = py::str(py::module_::import("os").attr("fspath")(path));
            return korvane::Settings::FromFile(file, LimitsOf(maxFloorPositions));
          },
          py::arg("path"), py::arg("max_floor_positions") = py::none(), "Reads a settings file.")
      .def("to_json", &korvane::Settings::ToJson, "The settings JSON; from_json gives equal settings back.")
      .def(
          "to_dict",
          [](const korvane::Settings& s) { return py::module_::import("json").attr("loads")(s.ToJson()); },
          "The settings as a dict laid out as a settings file.")
      .def(
          "with_seed",
          [](const korvane::Settings& s, std::int64_t seed) {
            korvane::Settings seeded = s;
            seeded.generator.seed = SeedValue(seed, s);
            seeded.generator.useSeed = true;
            return seeded;
          },
          py::arg("seed"), "A copy that generates from this seed (as korvane generate --seed does).")
      .def("check", &korvane::Settings::Check, "SettingsError naming the key for anything refused.")
      .def_property_readonly("source", [](const korvane::Settings& s) { return s.source; })
      .def_property_readonly("max_floor_positions",
                             [](const korvane::Settings& s) { return s.limits.maxFloorPositions; })
      .def("__eq__",
           [](const korvane::Settings& a, const korvane::Settings& b) { return a.ToJson() == b.ToJson(); })
      .def("__repr__", [](const korvane::Settings& s) { return "<korvane.Settings from " + s.source + ">"; })
      .def(py::pickle(
          [](const korvane::Settings& s) {
            return py::make_tuple(s.ToJson(), s.source, s.limits.maxFloorPositions);
          },
          [](const py::tuple& state) {
            if (state.size() != 3)
              throw std::runtime_error("korvane.Settings: a pickled state of 3 values expected");
            return FromJson(state[0].cast<std::string>(), state[1].cast<std::string>(),
                            state[2].cast<std::int64_t>());
          }));
}

}  // namespace korvane_python
