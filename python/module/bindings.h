#pragma once

// The parts of the _korvane extension module, each adding its classes and functions to the module.

#include <pybind11/pybind11.h>

namespace korvane_python {

void BindErrors(pybind11::module_& m);
void BindPieceEnums(pybind11::module_& m);
void BindSettings(pybind11::module_& m);
void BindDungeon(pybind11::module_& m);
void BindGenerator(pybind11::module_& m);
void BindBatch(pybind11::module_& m);

}  // namespace korvane_python
