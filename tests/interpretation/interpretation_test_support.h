#pragma once

// Hand-drawn storeys, a physical map that records what it is asked to build, and a driver
// object with the standard interpreter's settings beside it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/generator_behaviour.h"
#include "engine/scene.h"
#include "generation/generator_values.h"
#include "generation/map_dimensions_type.h"
#include "interpretation/standard_map_interpreter.h"
#include "interpretation/standard_map_interpreter_behaviour.h"
#include "model/cell_location.h"
#include "model/virtual_map.h"
#include "model/virtual_room.h"
#include "physical/physical_map.h"

namespace DungeonGenerator::interpretation_test {

using Maps = std::vector<std::shared_ptr<VirtualMap>>;

// Builds a storey from a picture of its grid, top row (highest y) first, one character per cell:
//   floor positions: 'o' corridor floor, '#' rock, 'r' room floor (listed in roomCells)
//   passages: ' ' open, 'D' door (facing North between floors above each other, East between
//             floors side by side), '|' or '-' corridor wall, 'W' room wall, '#' rock
//   column positions: any character; they stay None.
inline std::shared_ptr<VirtualMap> DrawnMap(const std::vector<std::string>& rows, std::int32_t storey = 0) {
  const auto gridHeight = static_cast<std::int32_t>(rows.size());
  const auto gridWidth = static_cast<std::int32_t>(rows.front().size());
  auto map = std::make_shared<VirtualMap>((gridWidth - 1) / 2, (gridHeight - 1) / 2, storey);
  map->ResetToWalls();
  for (std::int32_t x = 0; x < gridWidth; ++x) {
    for (std::int32_t y = 0; y < gridHeight; ++y) {
      VirtualCell cell = *map->GetCell(x, y);
      const char c = rows[static_cast<std::size_t>(gridHeight - 1 - y)][static_cast<std::size_t>(x)];
      if (x % 2 == 1 && y % 2 == 1) {
        if (c == '#') cell.SetType(CellType::Rock);
        if (c == 'r') map->AddRoomCell(CellLocation(x, y));
      } else if (x % 2 != y % 2) {
        if (c == ' ') cell.SetType(CellType::EmptyPassage);
        if (c == 'W') cell.SetType(CellType::RoomWall);
        if (c == '#') cell.SetType(CellType::Rock);
        if (c == 'D') {
          cell.SetType(CellType::Door);
          cell.SetOrientation(x % 2 == 1 ? DirectionType::North : DirectionType::East);
        }
      }
    }
  }
  return map;
}

// Appends a room of w x h floor positions with its lower-left floor position at corner; its
// cells are the room floors of the rectangle.
inline VirtualRoom& AddRoom(VirtualMap& map, CellLocation corner, std::int32_t w, std::int32_t h) {
  if (!map.rooms) map.rooms.emplace();
  auto room = std::make_shared<VirtualRoom>(w, h, corner);
  room->sequentialId = static_cast<std::int32_t>(map.rooms->size());
  for (std::int32_t x = corner.x; x < corner.x + 2 * w; x += 2) {
    for (std::int32_t y = corner.y; y < corner.y + 2 * h; y += 2) {
      if (map.GetCell(x, y)->Type() == CellType::RoomFloor) room->cells.Add(CellLocation(x, y));
    }
  }
  map.rooms->push_back(room);
  return *room;
}

struct BuiltPiece {
  const VirtualMap* map = nullptr;
  MetricLocation at;
  CellType type = CellType::None;
  DirectionType dir = DirectionType::None;

  friend bool operator==(const BuiltPiece&, const BuiltPiece&) = default;
};

// Records every CreateObject call and builds nothing.
class RecordingPhysicalMap : public PhysicalMap {
 public:
  std::vector<BuiltPiece> pieces;

  void BuildRootObjects() override {}
  engine::Vector3 GetStartPosition() override { return {}; }
  engine::Vector3 GetEndPosition() override { return {}; }
  engine::Vector3 GetWorldPosition(CellLocation, std::int32_t) override { return {}; }
  engine::Vector3 GetRealWorldPosition(CellLocation, std::int32_t) override { return {}; }
  void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType,
                    DirectionType orientation) override {
    pieces.push_back({&map, l, cellType, orientation});
  }

  std::vector<BuiltPiece> PiecesAt(float x, float y, std::int32_t storey = 0) const {
    std::vector<BuiltPiece> found;
    for (const BuiltPiece& p : pieces)
      if (p.at.x == x && p.at.y == y && p.at.storey == storey) found.push_back(p);
    return found;
  }
};

// A driver object carrying an interpreter's settings S (the interpreter they make is an I);
// GeneratorValues are restored afterwards so that tests do not leak settings into each other.
template <class S, class I>
class InterpreterFixtureOf : public ::testing::Test {
 protected:
  InterpreterFixtureOf()
      : carrier(scene.CreateObject("Generator")),
        driver(carrier.AddComponent<GeneratorBehaviour>()),
        settings(carrier.AddComponent<S>()) {
    GeneratorValues::multiStorey = false;
    GeneratorValues::numberOfStoreys = 1;
  }
  ~InterpreterFixtureOf() override {
    GeneratorValues::multiStorey = false;
    GeneratorValues::numberOfStoreys = 0;
  }

  // A fresh interpreter from the settings, initialised like the physical map does.
  std::shared_ptr<I> MakeInterpreter(const Maps& maps) {
    auto made = std::dynamic_pointer_cast<I>(settings.Generate());
    made->Initialise(maps, &physical, &driver);
    return made;
  }
  // ReadMaps then BuildMaps, as one generation runs them.
  std::shared_ptr<I> ReadAndBuild(const Maps& maps) {
    auto made = MakeInterpreter(maps);
    made->ReadMaps(maps);
    made->BuildMaps(maps);
    return made;
  }

  engine::Scene scene;
  engine::GameObject& carrier;
  GeneratorBehaviour& driver;
  S& settings;
  RecordingPhysicalMap physical;
};

// The standard interpreter's fixture, with the driver settings its tests vary.
class InterpreterFixture
    : public InterpreterFixtureOf<StandardMapInterpreterBehaviour, StandardMapInterpreter> {
 protected:
  void UseThreeDee() { driver.mapDimensionsType = MapDimensionsType::THREE_DEE; }
  void UseStoreys(std::int32_t n, bool multiStorey) {
    driver.numberOfStoreys = n;
    driver.multiStorey = multiStorey;
    GeneratorValues::numberOfStoreys = n;
    GeneratorValues::multiStorey = multiStorey;
  }

  std::shared_ptr<StandardMapInterpreter> Interpret(const Maps& maps) { return ReadAndBuild(maps); }
};

// The type of the cell's first instance and the types of every instance.
inline CellType TypeAt(const VirtualMap& map, std::int32_t x, std::int32_t y) {
  return map.GetCell(x, y)->Type();
}
inline DirectionType DirAt(const VirtualMap& map, std::int32_t x, std::int32_t y) {
  return map.GetCell(x, y)->Orientation();
}
inline std::vector<CellType> TypesAt(const VirtualMap& map, std::int32_t x, std::int32_t y) {
  std::vector<CellType> types;
  const VirtualCell cell = *map.GetCell(x, y);
  for (const auto& i : cell.instances) types.push_back(i->type);
  return types;
}

}  // namespace DungeonGenerator::interpretation_test

namespace DungeonGenerator {
// Readable names in failure messages.
inline void PrintTo(CellType t, std::ostream* os) { *os << CellTypeName(t); }
inline void PrintTo(DirectionType d, std::ostream* os) { *os << DirectionTypeName(d); }
}  // namespace DungeonGenerator
