// korvane.Generator: the three stages on a state of its own, with the GIL released while a stage
// runs, so generators on several Python threads work at once. A generator shared between threads
// lets one stage run at a time. build() returns korvane.Build, an iterator of korvane.Piece
// records in the renderer's order, with the interpreted dungeon and the markers.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "korvane/build.h"
#include "korvane/generator.h"
#include "python/module/bindings.h"
#include "python/module/dungeon_handle.h"
#include "python/module/piece_enums.h"

namespace py = pybind11;

namespace korvane_python {
namespace {

using DungeonPtr = std::shared_ptr<DungeonHandle>;

class GeneratorHandle {
 public:
  // Each runs with the GIL released and the generator to itself.
  DungeonPtr Generate(const korvane::Settings& settings) {
    return Run([&] { return generator_.Generate(settings); });
  }
  DungeonPtr Interpret(const korvane::Dungeon& dungeon) {
    return Run([&] { return generator_.Interpret(dungeon); });
  }
  DungeonPtr Interpret(const korvane::Settings& settings) {
    return Run([&] { return generator_.Interpret(settings); });
  }
  template <typename F>
  DungeonPtr Run(F&& stage) {
    py::gil_scoped_release released;
    std::lock_guard<std::mutex> lock(mutex_);
    return std::make_shared<DungeonHandle>(stage());
  }
  korvane::Generator& Locked(std::unique_lock<std::mutex>& lock) {
    lock = std::unique_lock<std::mutex>(mutex_);
    return generator_;
  }

 private:
  korvane::Generator generator_;
  std::mutex mutex_;
};

// The records of one build, handed out one by one.
struct BuildResult : korvane::PieceSink {
  std::vector<korvane::PieceRecord> records;
  std::size_t next = 0;
  DungeonPtr dungeon;
  std::array<float, 3> mapRotation{};
  std::optional<std::array<float, 3>> player, entrance, exit;

  void Piece(const korvane::PieceRecord& record) override { records.push_back(record); }
  void Finish(const std::array<float, 3>& rotation, const std::optional<std::array<float, 3>>& p,
              const std::optional<std::array<float, 3>>& en,
              const std::optional<std::array<float, 3>>& ex) override {
    mapRotation = rotation;
    player = p;
    entrance = en;
    exit = ex;
  }
};

std::shared_ptr<BuildResult> Build(GeneratorHandle& generator, const DungeonHandle& dungeon) {
  auto result = std::make_shared<BuildResult>();
  {
    py::gil_scoped_release released;
    std::unique_lock<std::mutex> lock;
    korvane::Dungeon built = generator.Locked(lock).Build(dungeon.Get(), *result);
    result->dungeon = std::make_shared<DungeonHandle>(std::move(built));
  }
  return result;
}

py::tuple Triple(const std::array<float, 3>& v) { return py::make_tuple(v[0], v[1], v[2]); }

py::object Marker(const std::optional<std::array<float, 3>>& v) {
  return v ? py::object(Triple(*v)) : py::object(py::none());
}

py::dict RecordDict(const korvane::PieceRecord& r) {
  py::dict d;
  d["name"] = r.name;
  d["template"] = r.templateName ? py::object(py::str(*r.templateName)) : py::object(py::none());
  d["cell_type"] = r.cellType;
  d["kind"] = ToPython(r.kind);
  d["storey"] = r.storey;
  d["grid"] = py::make_tuple(r.grid.x, r.grid.y);
  d["position"] = Triple(r.position);
  d["rotation"] = Triple(r.rotation);
  d["zone"] = r.zone;
  d["root"] = r.root;
  d["is_static"] = r.isStatic;
  return d;
}

}  // namespace

void BindGenerator(py::module_& m) {
  py::class_<korvane::PieceRecord>(m, "Piece", "One placed piece of a build, as the renderer placed it.")
      .def_readonly("name", &korvane::PieceRecord::name)
      .def_readonly("template", &korvane::PieceRecord::templateName,
                    "The picked asset's resource path (the sprite's name for Sprites2D); None for no asset.")
      .def_readonly("cell_type", &korvane::PieceRecord::cellType)
      .def_property_readonly("kind", [](const korvane::PieceRecord& r) { return ToPython(r.kind); })
      .def_readonly("storey", &korvane::PieceRecord::storey)
      .def_property_readonly("grid",
                             [](const korvane::PieceRecord& r) { return py::make_tuple(r.grid.x, r.grid.y); })
      .def_property_readonly(
          "position", [](const korvane::PieceRecord& r) { return Triple(r.position); },
          "local position under its root")
      .def_property_readonly(
          "rotation", [](const korvane::PieceRecord& r) { return Triple(r.rotation); },
          "local Euler angles in degrees (x, y, z)")
      .def_readonly("zone", &korvane::PieceRecord::zone)
      .def_readonly("root", &korvane::PieceRecord::root, "\"StaticMap\" or \"DynamicMap\"")
      .def_readonly("is_static", &korvane::PieceRecord::isStatic)
      .def("to_dict", &RecordDict)
      .def("__repr__", [](const korvane::PieceRecord& r) {
        return "<korvane.Piece " + r.name + " at (" + std::to_string(r.grid.x) + ", " +
               std::to_string(r.grid.y) + ") of storey " + std::to_string(r.storey) + ">";
      });

  py::class_<BuildResult, std::shared_ptr<BuildResult>>(
      m, "Build", "The pieces of one build, an iterator in the renderer's order, and what else it placed.")
      .def("__iter__", [](const std::shared_ptr<BuildResult>& b) { return b; })
      .def("__next__",
           [](BuildResult& b) {
             if (b.next >= b.records.size()) throw py::stop_iteration();
             return b.records[b.next++];
           })
      .def(
          "__len__", [](const BuildResult& b) { return b.records.size(); }, "every piece of the build")
      .def_readonly("dungeon", &BuildResult::dungeon, "The interpreted dungeon the build used.")
      .def_property_readonly("map_rotation", [](const BuildResult& b) { return Triple(b.mapRotation); })
      .def_property_readonly("player", [](const BuildResult& b) { return Marker(b.player); })
      .def_property_readonly("entrance", [](const BuildResult& b) { return Marker(b.entrance); })
      .def_property_readonly("exit", [](const BuildResult& b) { return Marker(b.exit); });

  py::class_<GeneratorHandle>(
      m, "Generator", "The stages of a generation on a state of its own; one per thread runs at once.")
      .def(py::init<>())
      .def("generate", &GeneratorHandle::Generate, py::arg("settings"),
           "The storeys as generated (the virtual stage).")
      .def(
          "interpret", [](GeneratorHandle& g, const DungeonHandle& d) { return g.Interpret(d.Get()); },
          py::arg("dungeon"), "The dungeon's storeys after interpretation, continuing from it.")
      .def(
          "interpret", [](GeneratorHandle& g, const korvane::Settings& s) { return g.Interpret(s); },
          py::arg("settings"), "Generate, then interpret.")
      .def("build", &Build, py::arg("dungeon"),
           "Places every piece (interpreting a virtual dungeon first): an iterator of korvane.Piece.");
}

}  // namespace korvane_python
