// korvane.SettingsError (a ValueError with the refused dotted key as its "key" attribute and the
// settings' source as "source"), korvane.GenerationError (a RuntimeError with the run's log lines as
// "log") and korvane.OutputError (an OSError naming the file).

#include <pybind11/pybind11.h>

#include "korvane/generate.h"
#include "korvane/settings.h"
#include "korvane/writers.h"
#include "python/module/bindings.h"

namespace py = pybind11;

namespace korvane_python {
namespace {

// Raises the Python exception type with the message and the attributes set on the instance.
void Raise(py::handle type, const char* message, const py::dict& attributes) {
  py::object error = type(message);
  for (const auto& [name, value] : attributes) py::setattr(error, name, value);
  PyErr_SetObject(type.ptr(), error.ptr());
}

}  // namespace

void BindErrors(py::module_& m) {
  // Leaked on purpose: the translator may run until the interpreter ends.
  static py::handle settingsError =
      py::exception<korvane::SettingsError>(m, "SettingsError", PyExc_ValueError).release();
  static py::handle generationError =
      py::exception<korvane::GenerationError>(m, "GenerationError", PyExc_RuntimeError).release();
  static py::handle outputError =
      py::exception<korvane::OutputError>(m, "OutputError", PyExc_OSError).release();
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const korvane::SettingsError& e) {
      py::dict attributes;
      attributes["key"] = e.Key();
      attributes["source"] = e.Source();
      Raise(settingsError, e.what(), attributes);
    } catch (const korvane::GenerationError& e) {
      py::list log;
      for (const korvane::LogLine& line : e.Log()) log.append(line.text);
      py::dict attributes;
      attributes["log"] = log;
      Raise(generationError, e.what(), attributes);
    } catch (const korvane::OutputError& e) {
      Raise(outputError, e.what(), py::dict());
    }
  });
}

}  // namespace korvane_python
