#pragma once

// Stand-ins for the interpretation and physical stages, so that the driver's tests run the real
// virtual map generator without the renderers. Every call they receive is written to a shared
// journal, and the physical stage draws once from the random source the way the real variation
// pick does, so the tests can see whether anything draws out of order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/digging_virtual_map_generator_behaviour.h"
#include "components/generator_behaviour.h"
#include "components/map_interpreter_behaviour.h"
#include "components/physical_map_behaviour.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "interpretation/map_interpreter.h"
#include "model/errors.h"
#include "model/random.h"
#include "physical/physical_map.h"
#include "physical/physical_map_settings.h"

namespace DungeonGenerator::testing {

using Journal = std::vector<std::string>;

// The real digging component, with every driver call journalled.
class JournalledDiggingBehaviour : public DiggingVirtualMapGeneratorBehaviour {
 public:
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

  JournalledDiggingBehaviour() = default;
  void Initialise() override {
    journal->push_back("Initialise");
    DiggingVirtualMapGeneratorBehaviour::Initialise();
  }
  std::uint32_t InitialiseSeed(bool useSeed, std::int32_t seed) override {
    journal->push_back("InitialiseSeed");
    return DiggingVirtualMapGeneratorBehaviour::InitialiseSeed(useSeed, seed);
  }
  std::vector<std::shared_ptr<VirtualMap>> GenerateAllMaps(std::int32_t w, std::int32_t h,
                                                           std::int32_t n) override {
    journal->push_back("GenerateAllMaps");
    return DiggingVirtualMapGeneratorBehaviour::GenerateAllMaps(w, h, n);
  }
  void ForceCommonSenseOptions() override {
    journal->push_back("VirtualForceCommonSenseOptions");
    DiggingVirtualMapGeneratorBehaviour::ForceCommonSenseOptions();
  }
  std::unique_ptr<engine::Component> Clone() const override {
    return std::unique_ptr<engine::Component>(new JournalledDiggingBehaviour(*this));
  }

 protected:
  JournalledDiggingBehaviour(const JournalledDiggingBehaviour&) = default;
};

// Counts the broadcasts it receives.
class MessageCounter : public engine::ComponentOf<MessageCounter> {
 public:
  int dungeonGenerated = 0;
  void OnMessage(std::string_view name) override {
    if (name == "DungeonGenerated") ++dungeonGenerated;
  }
};

class FakeInterpreter : public MapInterpreter {
 public:
  void ReadMaps(const std::vector<std::shared_ptr<VirtualMap>>&) override {}
  void BuildMaps(const std::vector<std::shared_ptr<VirtualMap>>&) override {}
  MetricLocation GetWorldLocation(CellLocation l, std::int32_t storey) const override {
    return MetricLocation{static_cast<float>(l.x), static_cast<float>(l.y), storey};
  }
};

class FakeInterpreterBehaviour : public MapInterpreterBehaviour {
 public:
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  // When set, Generate raises this model error instead of returning an interpreter.
  bool failWithModelError = false;

  std::shared_ptr<MapInterpreter> Generate() override {
    journal->push_back("InterpreterGenerate");
    if (failWithModelError) throw OutOfRangeError("reading outside the grid");
    return std::make_shared<FakeInterpreter>();
  }
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<FakeInterpreterBehaviour>(*this);
  }
};

// Builds the three roots under the carrier like the real maps do, one piece per storey under
// StaticMap, and draws once per piece.
class FakePhysicalMap : public PhysicalMap {
 public:
  std::shared_ptr<Journal> journal;
  engine::GameObject* carrier = nullptr;
  std::vector<std::int32_t> pieceDraws;

  void CleanUp() override {
    journal->push_back("CleanUp");
    PhysicalMap::CleanUp();
  }
  void BuildRootObjects() override {
    engine::Scene& scene = *carrier->scene();
    engine::GameObject& root = scene.CreateObject("Map");
    root.transform().SetParent(&carrier->transform());
    engine::GameObject& dynamicRoot = scene.CreateObject("DynamicMap");
    dynamicRoot.transform().SetParent(&root.transform());
    engine::GameObject& staticRoot = scene.CreateObject("StaticMap");
    staticRoot.transform().SetParent(&root.transform());
    rootMapGo = &root;
    dynamicMapGo = &dynamicRoot;
    staticMapGo = &staticRoot;
    dynamicMapTr = SceneNodeRef(&dynamicRoot);
    staticMapTr = SceneNodeRef(&staticRoot);
  }
  engine::Vector3 GetStartPosition() override { return GetWorldPosition(virtualMaps.front()->start, 0); }
  engine::Vector3 GetEndPosition() override {
    return GetWorldPosition(virtualMaps.back()->end, static_cast<std::int32_t>(virtualMaps.size()) - 1);
  }
  engine::Vector3 GetWorldPosition(CellLocation l, std::int32_t storey) override {
    return interpreter->GetWorldPosition(l, storey);
  }
  engine::Vector3 GetRealWorldPosition(CellLocation l, std::int32_t storey) override {
    return GetWorldPosition(l, storey);
  }
  void CreateObject(VirtualMap&, MetricLocation, CellType, DirectionType) override {}
};

class FakePhysicalMapBehaviour : public PhysicalMapBehaviour, public PhysicalMapSettings {
 public:
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  bool checkDefaultsResult = true;
  // Measuring draws from the random source, as a renderer measuring random variations could;
  // it comes before seeding, so it must not change the dungeon.
  bool drawWhileMeasuring = true;

  void MeasureSizes() override {
    journal->push_back("MeasureSizes");
    if (drawWhileMeasuring) Random::Instance().Next(0, 100);
  }
  PhysicalMapSettings& RendererSettings() override { return *this; }
  bool CheckDefaults() override {
    journal->push_back("CheckDefaults");
    return checkDefaultsResult;
  }
  // The driver asks the component, which knows its neighbours; never reached.
  bool CheckDefaults(const MapInterpreterSettings*) override { return CheckDefaults(); }
  std::shared_ptr<PhysicalMap> Generate(const std::vector<std::shared_ptr<VirtualMap>>& maps,
                                        GenerationDriver* generator,
                                        std::shared_ptr<MapInterpreter> interpreter) override {
    journal->push_back("PhysicalGenerate");
    auto map = std::make_shared<FakePhysicalMap>();
    map->journal = journal;
    map->carrier = &gameObject();
    map->generator = generator;
    map->interpreter = interpreter;
    map->virtualMaps = maps;
    map->BuildRootObjects();
    interpreter->Initialise(maps, map.get(), generator);
    for (std::size_t storey = 0; storey < maps.size(); ++storey) {
      engine::GameObject& piece = gameObject().scene()->CreateObject("Piece");
      piece.transform().SetParent(map->staticMapTr.get());
      piece.AddComponent<MessageCounter>();
      map->pieceDraws.push_back(Random::Instance().Next(0, 1000));
    }
    return map;
  }
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<FakePhysicalMapBehaviour>(*this);
  }
};

// The driver and its three stage components on one object, sharing one journal.
struct DriverRig {
  engine::GameObject* object = nullptr;
  GeneratorBehaviour* driver = nullptr;
  JournalledDiggingBehaviour* virtualStage = nullptr;
  FakeInterpreterBehaviour* interpreterStage = nullptr;
  FakePhysicalMapBehaviour* physicalStage = nullptr;
  std::shared_ptr<Journal> journal;

  explicit DriverRig(engine::Scene& scene, bool withVirtual = true, bool withPhysical = true,
                     bool withInterpreter = true) {
    object = &scene.CreateObject("Dungeon");
    driver = &object->AddComponent<GeneratorBehaviour>();
    journal = std::make_shared<Journal>();
    if (withVirtual) {
      virtualStage = &object->AddComponent<JournalledDiggingBehaviour>();
      virtualStage->journal = journal;
    }
    if (withInterpreter) {
      interpreterStage = &object->AddComponent<FakeInterpreterBehaviour>();
      interpreterStage->journal = journal;
    }
    if (withPhysical) {
      physicalStage = &object->AddComponent<FakePhysicalMapBehaviour>();
      physicalStage->journal = journal;
    }
  }
};

}  // namespace DungeonGenerator::testing
