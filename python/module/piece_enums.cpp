#include "python/module/piece_enums.h"

#include <string>

#include "python/module/bindings.h"

namespace py = pybind11;

namespace korvane_python {
namespace {

// Set once when the module is imported and kept until the interpreter ends.
py::handle pieceTypeEnum;
py::handle orientationEnum;

template <typename E>
py::object MakeIntEnum(const char* name, std::int32_t count) {
  py::list members;
  for (std::int32_t v = 0; v < count; ++v)
    members.append(py::make_tuple(std::string(korvane::Name(static_cast<E>(v))), v));
  py::object intEnum = py::module_::import("enum").attr("IntEnum");
  // The package re-exports the enums; pickling finds them there.
  return intEnum(name, members, py::arg("module") = "korvane");
}

}  // namespace

py::object ToPython(korvane::PieceType type) { return pieceTypeEnum(static_cast<std::int32_t>(type)); }

py::object ToPython(korvane::Orientation orientation) {
  return orientationEnum(static_cast<std::int32_t>(orientation));
}

void BindPieceEnums(py::module_& m) {
  py::object pieceType = MakeIntEnum<korvane::PieceType>("PieceType", korvane::kPieceTypeCount);
  py::object orientation = MakeIntEnum<korvane::Orientation>("Orientation", korvane::kOrientationCount);
  m.attr("PieceType") = pieceType;
  m.attr("Orientation") = orientation;
  pieceTypeEnum = pieceType.release();
  orientationEnum = orientation.release();
  m.def(
      "is_floor", [](std::int32_t t) { return korvane::IsFloor(static_cast<korvane::PieceType>(t)); },
      py::arg("piece_type"), "Floors of every kind.");
  m.def(
      "is_wall", [](std::int32_t t) { return korvane::IsWall(static_cast<korvane::PieceType>(t)); },
      py::arg("piece_type"), "Walls of every kind, the tile maps' Fake3D walls included.");
  m.def(
      "is_door", [](std::int32_t t) { return korvane::IsDoor(static_cast<korvane::PieceType>(t)); },
      py::arg("piece_type"), "Door, RoomDoor, DoorVertical, DoorHorizontalBottom.");
  m.def(
      "is_walkable", [](std::int32_t t) { return korvane::IsWalkable(static_cast<korvane::PieceType>(t)); },
      py::arg("piece_type"), "A floor or a door of any kind.");
}

}  // namespace korvane_python
