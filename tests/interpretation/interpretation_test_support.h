#pragma once

// Hand-drawn storeys, a piece builder that records what it is asked to build, a driver that
// answers what the interpreters ask of it, and fixtures holding an interpreter's settings. Plain
// logic only: the interpreters are tested without the engine or a scene.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "generation/generation_driver.h"
#include "generation/generator_values.h"
#include "generation/map_dimensions_type.h"
#include "interpretation/piece_builder.h"
#include "interpretation/standard_map_interpreter.h"
#include "interpretation/standard_map_interpreter_settings.h"
#include "model/cell_location.h"
#include "model/virtual_map.h"
#include "model/virtual_room.h"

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
class RecordingPieceBuilder : public PieceBuilder {
 public:
  std::vector<BuiltPiece> pieces;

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

// The driver as the interpreters see it: its map dimensions, two-dimensional as the driver's
// default.
class TestDriver : public GenerationDriver {
 public:
  MapDimensionsType mapDimensionsType = MapDimensionsType::TWO_DEE;
  MapDimensionsType DriverMapDimensionsType() const override { return mapDimensionsType; }
};

// A new interpreter of class I bound to the settings.
template <class I, class S>
std::shared_ptr<I> MakeBoundInterpreter(S& settings) {
  auto made = std::make_shared<I>();
  made->SetSettings(&settings);
  return made;
}

// An interpreter of class I with its settings (all clear, as new) and a driver; GeneratorValues
// are restored afterwards so that tests do not leak settings into each other.
template <class I>
class InterpreterFixtureOf : public ::testing::Test {
 protected:
  using Settings = std::remove_pointer_t<decltype(I::settings)>;

  InterpreterFixtureOf() {
    GeneratorValues::multiStorey = false;
    GeneratorValues::numberOfStoreys = 1;
  }
  ~InterpreterFixtureOf() override {
    GeneratorValues::multiStorey = false;
    GeneratorValues::numberOfStoreys = 0;
  }

  // A fresh interpreter bound to the settings, initialised like the physical map does.
  std::shared_ptr<I> MakeInterpreter(const Maps& maps) {
    auto made = MakeBoundInterpreter<I>(settings);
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

  TestDriver driver;
  Settings settings;
  RecordingPieceBuilder physical;
};

// The standard interpreter's fixture, with the driver settings its tests vary.
class InterpreterFixture : public InterpreterFixtureOf<StandardMapInterpreter> {
 protected:
  void UseThreeDee() { driver.mapDimensionsType = MapDimensionsType::THREE_DEE; }
  // The storeys as the driver hands them to the stages (through GeneratorValues).
  void UseStoreys(std::int32_t n, bool multiStorey) {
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
