// korvane.Dungeon, korvane.Storey, korvane.Room and korvane.LogLine: read-only views of a
// generation's result, with the dungeon's writers (the tool's dumps byte for byte, its text
// picture, its PNG and glTF files) and metrics. A storey's cell_types and orientations are uint8
// arrays of (height, width) that keep the dungeon alive.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "korvane/dungeon.h"
#include "korvane/metrics.h"
#include "korvane/writers.h"
#include "python/module/bindings.h"
#include "python/module/dungeon_handle.h"
#include "python/module/piece_enums.h"

namespace py = pybind11;

namespace korvane_python {
namespace {

using DungeonPtr = std::shared_ptr<DungeonHandle>;

// One storey of a dungeon, holding the dungeon.
struct StoreyHandle {
  DungeonPtr owner;
  std::size_t index = 0;
  korvane::Storey View() const { return owner->Get().GetStorey(index); }
};

struct RoomOfStorey {
  std::int32_t storey = 0;
  korvane::Room room;
};

py::tuple Position(korvane::GridPosition p) { return py::make_tuple(p.x, p.y); }

py::list Positions(const std::vector<korvane::GridPosition>& positions) {
  py::list out;
  for (const korvane::GridPosition& p : positions) out.append(Position(p));
  return out;
}

// A read-only (height, width) view of one of the storey's grids, based on the Python dungeon.
// The library keeps a storey's grids as 32-bit values, column by column (x * height + y). On a
// little-endian machine a value's first byte is the whole value (every piece type and orientation
// is below 256), so the array is a strided view of those bytes: no copy, and it keeps the dungeon
// alive. Elsewhere it reads a byte copy laid out row by row, made once per storey.
py::array GridArray(const StoreyHandle& s, bool orientations) {
  const korvane::Storey view = s.View();
  const auto width = static_cast<py::ssize_t>(view.Width()), height = static_cast<py::ssize_t>(view.Height());
  py::array array;
  if constexpr (std::endian::native == std::endian::little) {
    static_assert(sizeof(korvane::PieceType) == 4 && sizeof(korvane::Orientation) == 4);
    const void* values = orientations ? static_cast<const void*>(view.Orientations().data())
                                      : static_cast<const void*>(view.Types().data());
    array = py::array(py::dtype::of<std::uint8_t>(), {height, width}, {py::ssize_t{4}, 4 * height},
                      static_cast<const std::uint8_t*>(values), py::cast(s.owner));
  } else {
    const StoreyGrids& grids = s.owner->Grids(s.index);
    const std::vector<std::uint8_t>& values = orientations ? grids.orientations : grids.types;
    array = py::array(py::dtype::of<std::uint8_t>(), {height, width}, {width, py::ssize_t{1}}, values.data(),
                      py::cast(s.owner));
  }
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

korvane::GridPosition At(std::int32_t x, std::int32_t y) { return korvane::GridPosition{x, y}; }

py::dict Metrics(const korvane::Dungeon& dungeon) {
  korvane::DungeonMetrics measured;
  {
    py::gil_scoped_release released;
    measured = korvane::MeasureDungeon(dungeon);
  }
  py::dict out;
  for (const std::string& name : korvane::MetricNames()) {
    const double v = *korvane::MetricValue(measured, name);
    if (korvane::MetricIsWhole(name))
      out[py::str(name)] = py::int_(static_cast<long long>(v));
    else
      out[py::str(name)] = py::float_(v);
  }
  return out;
}

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The PNG as bytes: written to a private temporary file (the writer's only form) and read back.
py::bytes PngBytes(const korvane::Dungeon& dungeon) {
  std::string data;
  {
    py::gil_scoped_release released;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvane-png-XXXXXX";
    std::string name = folder.string();
    if (!::mkdtemp(name.data()))
      throw korvane::OutputError("korvane: cannot make a temporary folder for the PNG");
    const std::filesystem::path file = std::filesystem::path(name) / "dungeon.png";
    try {
      korvane::WritePng(dungeon, file);
      data = ReadWhole(file);
    } catch (...) {
      std::error_code ignored;
      std::filesystem::remove_all(name, ignored);
      throw;
    }
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
  }
  return py::bytes(data);
}

std::string Fspath(const py::object& path) { return py::str(py::module_::import("os").attr("fspath")(path)); }

const char* LevelName(korvane::LogLevel level) {
  switch (level) {
    case korvane::LogLevel::Warning:
      return "warning";
    case korvane::LogLevel::Error:
      return "error";
    case korvane::LogLevel::Info:
      break;
  }
  return "info";
}

}  // namespace

void BindDungeon(py::module_& m) {
  py::class_<korvane::LogLine>(m, "LogLine", "One line of a generation's log.")
      .def_property_readonly(
          "level", [](const korvane::LogLine& l) { return LevelName(l.level); },
          "\"info\", \"warning\" or \"error\".")
      .def_readonly("text", &korvane::LogLine::text)
      .def("__str__", [](const korvane::LogLine& l) { return l.text; })
      .def("__repr__", [](const korvane::LogLine& l) {
        return std::string("<korvane.LogLine ") + LevelName(l.level) + ": " + l.text + ">";
      });

  py::class_<RoomOfStorey>(m, "Room", "A room of a storey; positions are (x, y) on the storey's grid.")
      .def_readonly("storey", &RoomOfStorey::storey)
      .def_property_readonly("id", [](const RoomOfStorey& r) { return r.room.id; })
      .def_property_readonly("left_corner", [](const RoomOfStorey& r) { return Position(r.room.leftCorner); })
      .def_property_readonly(
          "width", [](const RoomOfStorey& r) { return r.room.width; }, "in floor positions")
      .def_property_readonly("height", [](const RoomOfStorey& r) { return r.room.height; })
      .def_property_readonly("cells", [](const RoomOfStorey& r) { return Positions(r.room.cells); })
      .def_property_readonly("corridor_doors",
                             [](const RoomOfStorey& r) { return Positions(r.room.corridorDoors); })
      .def_property_readonly("room_doors", [](const RoomOfStorey& r) { return Positions(r.room.roomDoors); })
      .def_property_readonly("connected_rooms", [](const RoomOfStorey& r) { return r.room.connectedRooms; })
      .def("__repr__", [](const RoomOfStorey& r) {
        return "<korvane.Room " + std::to_string(r.room.id) + " of storey " + std::to_string(r.storey) +
               ", " + std::to_string(r.room.width) + "x" + std::to_string(r.room.height) + ">";
      });

  const auto roomsOf = [](const StoreyHandle& s) {
    std::vector<RoomOfStorey> rooms;
    const korvane::Storey view = s.View();
    for (const korvane::Room& r : view.Rooms()) rooms.push_back({view.Number(), r});
    return rooms;
  };

  py::class_<StoreyHandle>(m, "Storey", "One storey of a dungeon; positions are (x, y) grid cells.")
      .def_property_readonly("number", [](const StoreyHandle& s) { return s.View().Number(); })
      .def_property_readonly(
          "width", [](const StoreyHandle& s) { return s.View().Width(); }, "grid cells, 2 * MapWidth + 1")
      .def_property_readonly("height", [](const StoreyHandle& s) { return s.View().Height(); })
      .def_property_readonly("start", [](const StoreyHandle& s) { return Position(s.View().Start()); })
      .def_property_readonly("end", [](const StoreyHandle& s) { return Position(s.View().End()); })
      .def_property_readonly("root", [](const StoreyHandle& s) { return Position(s.View().Root()); })
      .def_property_readonly("rooms", roomsOf)
      .def_property_readonly(
          "cell_types", [](const StoreyHandle& s) { return GridArray(s, false); },
          "The main piece types, uint8 (height, width), [y, x]; compare with korvane.PieceType.")
      .def_property_readonly(
          "orientations", [](const StoreyHandle& s) { return GridArray(s, true); },
          "The main pieces' orientations, uint8 (height, width), [y, x]; compare with korvane.Orientation.")
      .def(
          "pieces_at",
          [](const StoreyHandle& s, std::int32_t x, std::int32_t y) {
            py::list out;
            for (const korvane::Piece& p : s.View().PiecesAt(At(x, y)))
              out.append(py::make_tuple(ToPython(p.kind), ToPython(p.facing)));
            return out;
          },
          py::arg("x"), py::arg("y"),
          "The (PieceType, Orientation) pairs stacked on a position, main piece first; empty outside.")
      .def(
          "connections_at",
          [](const StoreyHandle& s, std::int32_t x, std::int32_t y) {
            py::list out;
            for (const korvane::GridPosition& p : s.View().ConnectionsAt(At(x, y))) out.append(Position(p));
            return out;
          },
          py::arg("x"), py::arg("y"), "The floor positions this position is connected to.")
      .def(
          "text", [](const StoreyHandle& s) { return s.View().Text(); },
          "The storey's picture as korvane generate --ascii prints it.")
      .def_property_readonly("dungeon", [](const StoreyHandle& s) { return s.owner; })
      .def("__repr__", [](const StoreyHandle& s) {
        const korvane::Storey v = s.View();
        return "<korvane.Storey " + std::to_string(v.Number()) + ", " + std::to_string(v.Width()) + "x" +
               std::to_string(v.Height()) + " cells>";
      });

  py::class_<DungeonHandle, DungeonPtr>(m, "Dungeon", "The result of one generation stage; it never changes.")
      .def_property_readonly("seed", [](const DungeonHandle& d) { return d.Get().Seed(); })
      .def_property_readonly(
          "stage",
          [](const DungeonHandle& d) {
            return d.Get().GetStage() == korvane::Stage::Virtual ? "virtual" : "interpreted";
          },
          "\"virtual\" as generated, \"interpreted\" after interpretation.")
      .def_property_readonly("storeys",
                             [](const DungeonPtr& d) {
                               std::vector<StoreyHandle> out;
                               for (std::size_t i = 0; i < d->Get().StoreyCount(); ++i) out.push_back({d, i});
                               return out;
                             })
      .def_property_readonly(
          "rooms",
          [roomsOf](const DungeonPtr& d) {
            std::vector<RoomOfStorey> out;
            for (std::size_t i = 0; i < d->Get().StoreyCount(); ++i)
              for (RoomOfStorey& r : roomsOf({d, i})) out.push_back(std::move(r));
            return out;
          },
          "Every storey's rooms, storey 0 first.")
      .def_property_readonly(
          "start",
          [](const DungeonHandle& d) {
            return d.Get().StoreyCount() ? Position(d.Get().GetStorey(0).Start()) : Position({});
          },
          "The entrance of storey 0, (x, y); (-1, -1) when there is none.")
      .def_property_readonly(
          "end",
          [](const DungeonHandle& d) {
            const std::size_t n = d.Get().StoreyCount();
            return n ? Position(d.Get().GetStorey(n - 1).End()) : Position({});
          },
          "The exit of the top storey, (x, y); (-1, -1) when there is none.")
      .def_property_readonly("log",
                             [](const DungeonHandle& d) {
                               const auto log = d.Get().Log();
                               return std::vector<korvane::LogLine>(log.begin(), log.end());
                             })
      .def_property_readonly(
          "settings", [](const DungeonHandle& d) { return d.Get().GetSettings(); },
          "The settings it was made from, pinned to its seed.")
      .def(
          "metrics", [](const DungeonHandle& d) { return Metrics(d.Get()); },
          "The figures of docs/metrics.md, as korvane batch --metrics all prints them.")
      .def(
          "to_json",
          [](const DungeonHandle& d, bool built) {
            py::gil_scoped_release released;
            return built ? korvane::BuiltDumpJson(d.Get()) : korvane::DumpJson(d.Get());
          },
          py::arg("built") = false,
          "The tool's dump of this stage (korvane generate --dump virtual|interpreted), or with "
          "built=True the built dump.")
      .def(
          "to_ascii",
          [](const DungeonHandle& d) {
            py::gil_scoped_release released;
            return korvane::AsciiText(d.Get());
          },
          "Every storey's text picture, as korvane generate --ascii prints it.")
      .def(
          "to_png", [](const DungeonHandle& d) { return PngBytes(d.Get()); },
          "The top-down picture of korvane generate --png, as PNG bytes.")
      .def(
          "write_png",
          [](const DungeonHandle& d, const py::object& path) {
            const std::string file = Fspath(path);
            py::gil_scoped_release released;
            korvane::WritePng(d.Get(), file);
          },
          py::arg("path"), "Writes the PNG (all or nothing).")
      .def(
          "write_gltf",
          [](const DungeonHandle& d, const py::object& path, bool gpuInstancing) {
            const std::string file = Fspath(path);
            py::gil_scoped_release released;
            korvane::WriteGltf(d.Get(), file, korvane::GltfOptions{gpuInstancing});
          },
          py::arg("path"), py::arg("gpu_instancing") = false,
          "Builds the dungeon and writes it as binary glTF (all or nothing).")
      .def("__repr__", [](const DungeonHandle& d) {
        return "<korvane.Dungeon seed " + std::to_string(d.Get().Seed()) + ", " +
               std::to_string(d.Get().StoreyCount()) + " storeys, " +
               (d.Get().GetStage() == korvane::Stage::Virtual ? "virtual" : "interpreted") + ">";
      });
}

}  // namespace korvane_python
