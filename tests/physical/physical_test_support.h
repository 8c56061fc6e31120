#pragma once

// Small stand-ins for the physical map tests: storeys with only a start and an end, an
// interpreter that hands a scripted list of pieces to the physical map, templates of a given
// mesh size, one-record variation lists, a renderer fixture that builds scripted pieces, and a
// check of how many draws an operation took from the shared random source.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/piece_scene_builder.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "interpretation/map_interpreter.h"
#include "model/random.h"
#include "model/virtual_map.h"
#include "physical/generic_choice.h"
#include "physical/physical_map.h"
#include "physical/physical_map_of.h"

namespace DungeonGenerator::testing {

// Storeys of 3 x 3 floor positions whose start and end are set; nothing else is read.
inline std::vector<std::shared_ptr<VirtualMap>> MakeStoreys(int count, CellLocation start = {1, 1},
                                                            CellLocation end = {5, 3}) {
  std::vector<std::shared_ptr<VirtualMap>> maps;
  for (int storey = 0; storey < count; ++storey) {
    auto map = std::make_shared<VirtualMap>(3, 3, storey);
    map->start = start;
    map->end = end;
    maps.push_back(map);
  }
  return maps;
}

struct ScriptedPiece {
  CellLocation location;
  std::int32_t storey = 0;
  CellType type = CellType::CorridorFloor;
  DirectionType orientation = DirectionType::None;
};

// Builds the scripted pieces in order, at the standard interpreter's world locations, and
// journals the calls it receives.
class ScriptedInterpreter : public MapInterpreter {
 public:
  std::vector<ScriptedPiece> pieces;
  std::vector<std::string> journal;
  PieceBuilder* initialisedWith = nullptr;

  void Initialise(const std::vector<std::shared_ptr<VirtualMap>>& maps, PieceBuilder* physicalMap,
                  GenerationDriver* driver) override {
    journal.push_back("Initialise");
    initialisedWith = physicalMap;
    MapInterpreter::Initialise(maps, physicalMap, driver);
  }
  void ReadMaps(const std::vector<std::shared_ptr<VirtualMap>>&) override { journal.push_back("ReadMaps"); }
  void BuildMaps(const std::vector<std::shared_ptr<VirtualMap>>& maps) override {
    journal.push_back("BuildMaps");
    for (const ScriptedPiece& piece : pieces) {
      physical_map->CreateObject(*maps[static_cast<std::size_t>(piece.storey)],
                                 GetWorldLocation(piece.location, piece.storey), piece.type,
                                 piece.orientation);
    }
  }
  MetricLocation GetWorldLocation(CellLocation l, std::int32_t storey) const override {
    return MetricLocation{static_cast<float>(l.x) * 0.5f, static_cast<float>(l.y) * 0.5f, storey};
  }
};

// A template whose own mesh is a box of the given size, centred on the origin.
inline std::shared_ptr<engine::ObjectTemplate> BoxTemplate(const std::string& name, engine::Vector3 size) {
  auto t = engine::ObjectTemplate::Create(name);
  t->root().AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Box(size);
  t->root().AddComponent<engine::MeshRenderer>();
  return t;
}

// The scripted interpreter halves cell coordinates, so cell (2x, 2y) is metric (x, y).
inline CellLocation Metric(int x, int y) { return {2 * x, 2 * y}; }

inline TemplateChoice Record(std::shared_ptr<engine::ObjectTemplate> asset) {
  TemplateChoice record;
  record.choice = std::move(asset);
  return record;
}

// A variation list holding the one asset with the default weight.
template <class Choice, class Asset>
std::vector<Choice> OneRecordList(std::shared_ptr<Asset> asset) {
  Choice record;
  record.choice = std::move(asset);
  return {record};
}
inline std::vector<TemplateChoice> One(std::shared_ptr<engine::ObjectTemplate> asset) {
  return OneRecordList<TemplateChoice>(std::move(asset));
}
inline std::vector<SpriteChoice> One(std::shared_ptr<engine::Sprite> asset) {
  return OneRecordList<SpriteChoice>(std::move(asset));
}
inline std::vector<TextureChoice> One(std::shared_ptr<engine::Texture> asset) {
  return OneRecordList<TextureChoice>(std::move(asset));
}

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Renderer settings and a "Dungeon" carrier in its own scene, fed by a scripted interpreter; Build
// makes a Map for the settings (with its scene builder) under the carrier from kStoreys storeys (or as many
// as asked) holding the given pieces.
template <class Settings, class Map, int kStoreys = 2>
class ScriptedRendererTest : public ::testing::Test {
 protected:
  std::shared_ptr<Map> Build(std::vector<ScriptedPiece> pieces, int storeys = kStoreys) {
    interpreter->pieces = std::move(pieces);
    return std::static_pointer_cast<Map>(
        GenerateScenePhysicalMapOf<Map>(&settings, carrier, MakeStoreys(storeys), nullptr, interpreter));
  }

  engine::Scene scene;
  engine::GameObject& carrier = scene.CreateObject("Dungeon");
  Settings settings;
  std::shared_ptr<ScriptedInterpreter> interpreter = std::make_shared<ScriptedInterpreter>();
};

// How many draws op took: the value drawn after it is compared with the values a reference
// sequence from the same seed gives after 0, 1, 2, ... draws.
inline int DrawsTakenBy(const std::function<void()>& op, std::int32_t seed = 1234) {
  Random& random = Random::Instance();
  random.Initialize(seed);
  op();
  const std::int32_t after = random.Next(1, 1 << 30);
  for (int skipped = 0; skipped < 64; ++skipped) {
    random.Initialize(seed);
    for (int i = 0; i < skipped; ++i) random.Next(1, 2);
    if (random.Next(1, 1 << 30) == after) return skipped;
  }
  return -1;
}

}  // namespace DungeonGenerator::testing
