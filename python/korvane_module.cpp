// The Python module's bindings: korvane.Settings, korvane.Generator (the GIL released while it
// runs, so threads generate at once), korvane.Dungeon with its storeys and metrics.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>

#include "korvane/korvane.h"

namespace py = pybind11;

namespace {

// A storey's main piece types as a (height, width) uint8 array, row y, column x (the storage is
// column by column, x outer, so the array is a transposed copy).
py::array_t<std::uint8_t> CellTypes(const korvane::Storey& storey) {
  const auto width = static_cast<py::ssize_t>(storey.Width()),
             height = static_cast<py::ssize_t>(storey.Height());
  py::array_t<std::uint8_t> out({height, width});
  auto view = out.mutable_unchecked<2>();
  const auto types = storey.Types();
  for (py::ssize_t x = 0; x < width; ++x)
    for (py::ssize_t y = 0; y < height; ++y)
      view(y, x) = static_cast<std::uint8_t>(types[static_cast<std::size_t>(x * height + y)]);
  return out;
}

py::dict Metrics(const korvane::Dungeon& dungeon) {
  const korvane::DungeonMetrics m = korvane::MeasureDungeon(dungeon);
  py::dict out;
  for (const std::string& name : korvane::MetricNames()) {
    const double v = *korvane::MetricValue(m, name);
    if (korvane::MetricIsWhole(name))
      out[py::str(name)] = py::int_(static_cast<long long>(v));
    else
      out[py::str(name)] = py::float_(v);
  }
  return out;
}

}  // namespace

PYBIND11_MODULE(_korvane, m) {
  m.doc() = "Korvane, the procedural dungeon generator";
  static py::exception<korvane::SettingsError> settingsError(m, "SettingsError", PyExc_ValueError);
  py::register_exception<korvane::GenerationError>(m, "GenerationError", PyExc_RuntimeError);
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const korvane::SettingsError& e) {
      // The dotted key rides along as the exception's "key" attribute.
      py::object error = py::reinterpret_borrow<py::object>(settingsError.ptr())(e.what());
      error.attr("key") = e.Key();
      PyErr_SetObject(settingsError.ptr(), error.ptr());
    }
  });

  py::class_<korvane::Settings>(m, "Settings")
      .def_static(
          "from_json", [](const std::string& text) { return korvane::Settings::FromJson(text, "settings"); },
          py::arg("text"))
      .def_static(
          "from_file", [](const std::string& path) { return korvane::Settings::FromFile(path); },
          py::arg("path"))
      .def("to_json", &korvane::Settings::ToJson);

  py::class_<korvane::Storey>(m, "Storey")
      .def_property_readonly("number", &korvane::Storey::Number)
      .def_property_readonly("width", &korvane::Storey::Width)
      .def_property_readonly("height", &korvane::Storey::Height)
      .def_property_readonly(
          "start", [](const korvane::Storey& s) { return py::make_tuple(s.Start().x, s.Start().y); })
      .def_property_readonly("end",
                             [](const korvane::Storey& s) { return py::make_tuple(s.End().x, s.End().y); })
      .def_property_readonly("cell_types", &CellTypes)
      .def("text", &korvane::Storey::Text);

  py::class_<korvane::Dungeon>(m, "Dungeon")
      .def_property_readonly("seed", &korvane::Dungeon::Seed)
      .def_property_readonly("storeys",
                             [](py::object self) {
                               const auto& d = self.cast<const korvane::Dungeon&>();
                               py::list out;
                               // Each view keeps its dungeon alive.
                               for (std::size_t i = 0; i < d.StoreyCount(); ++i) {
                                 py::object storey = py::cast(d.GetStorey(i));
                                 py::detail::keep_alive_impl(storey, self);
                                 out.append(storey);
                               }
                               return out;
                             })
      .def("metrics", &Metrics)
      .def("log", [](const korvane::Dungeon& d) {
        py::list out;
        for (const korvane::LogLine& line : d.Log()) out.append(line.text);
        return out;
      });

  py::class_<korvane::Generator>(m, "Generator")
      .def(py::init<>())
      .def("generate", &korvane::Generator::Generate, py::arg("settings"),
           py::call_guard<py::gil_scoped_release>());

  m.def("metric_names", &korvane::MetricNames);
}
