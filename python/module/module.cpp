// The _korvane extension module: the library's settings, generator, dungeons, pieces, writers and
// metrics for Python. The package korvane (python/korvane) re-exports it.

#include <pybind11/pybind11.h>

#include "korvane/version.h"
#include "python/module/bindings.h"

PYBIND11_MODULE(_korvane, m) {
  m.doc() = "Korvane, the procedural dungeon generator";
  m.attr("__version__") = KORVANE_VERSION_STRING;
  // The enums first: the other classes' properties return their members.
  korvane_python::BindErrors(m);
  korvane_python::BindPieceEnums(m);
  korvane_python::BindSettings(m);
  korvane_python::BindDungeon(m);
  korvane_python::BindGenerator(m);
  korvane_python::BindBatch(m);
}
