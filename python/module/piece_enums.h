#pragma once

// korvane.PieceType and korvane.Orientation: Python IntEnums whose values are the library's
// (korvane/pieces.h), so a member compares equal to the uint8 value in a storey's arrays.

#include <pybind11/pybind11.h>

#include "korvane/pieces.h"

namespace korvane_python {

// The enum member of the value (the module must have been bound first).
pybind11::object ToPython(korvane::PieceType type);
pybind11::object ToPython(korvane::Orientation orientation);

}  // namespace korvane_python
