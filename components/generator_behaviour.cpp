#include "components/generator_behaviour.h"

#include <charconv>
#include <string>

#include "components/map_interpreter_behaviour.h"
#include "components/physical_map_behaviour.h"
#include "components/virtual_map_generator_behaviour.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "interpretation/map_interpreter.h"
#include "physical/physical_map.h"
#include "physical/physical_map_settings.h"
#include "pipeline/generation_pipeline.h"

namespace DungeonGenerator {

namespace {

std::string MissingComponentMessage(const char* kind) {
  return std::string("A ") + kind +
         " must be attached to the object of the GeneratorBehaviour to enable generation.";
}

// Shortest text that reads back as the same double, like a general number format.
std::string GeneralNumber(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

GeneratorBehaviour::GeneratorBehaviour() = default;

// A copy is a new driver with the same settings; it owns no dungeon yet, so two drivers never
// clean up the same physical map.
GeneratorBehaviour::GeneratorBehaviour(const GeneratorBehaviour& other)
    : ComponentOf<GeneratorBehaviour>(other),
      GenerationDriver(other),
      MapWidth(other.MapWidth),
      MapHeight(other.MapHeight),
      seed(other.seed),
      useSeed(other.useSeed),
      mapDimensionsType(other.mapDimensionsType),
      numberOfStoreys(other.numberOfStoreys),
      multiStorey(other.multiStorey),
      printTimings(other.printTimings) {}

GeneratorBehaviour::~GeneratorBehaviour() = default;

bool GeneratorBehaviour::FindStageComponents() {
  engine::GameObject& self = gameObject();
  // Looked up in this order; only the first missing kind is reported.
  virtualMapGeneratorBehaviour = self.GetComponent<VirtualMapGeneratorBehaviour>();
  if (!virtualMapGeneratorBehaviour) {
    engine::Log::Error(MissingComponentMessage("VirtualMapGeneratorBehaviour"), &self);
    return false;
  }
  physicalMapBehaviour = self.GetComponent<PhysicalMapBehaviour>();
  if (!physicalMapBehaviour) {
    engine::Log::Error(MissingComponentMessage("PhysicalMapBehaviour"), &self);
    return false;
  }
  interpreterBehaviour = self.GetComponent<MapInterpreterBehaviour>();
  if (!interpreterBehaviour) {
    engine::Log::Error(MissingComponentMessage("MapInterpreterBehaviour"), &self);
    return false;
  }
  return true;
}

void GeneratorBehaviour::Generate() {
  isCurrentlyGenerating = true;
  if (!FindStageComponents()) return;

  DestroyPreviousDungeon();
  DestroyOwnChildren();

  if (printTimings) preDate = Clock::now();

  if (!ForceCommonSenseOptions()) return;

  // Measuring may draw from the random source; it happens before seeding so that it cannot
  // shift the draws of the dungeon.
  physicalMapBehaviour->RendererSettings().UseGenerationContext(generationContext());
  physicalMapBehaviour->RendererSettings().MeasureSizes();
  SetGeneratorValues();
  virtualMapGeneratorBehaviour->UseGenerationContext(generationContext());
  virtualMapGeneratorBehaviour->Initialise();
  lastUsedSeed = virtualMapGeneratorBehaviour->InitialiseSeed(useSeed, seed);
  virtualMaps = virtualMapGeneratorBehaviour->GenerateAllMaps(MapWidth, MapHeight, numberOfStoreys);
  InterpretAndBuild(false);
}

void GeneratorBehaviour::BuildInterpreted(std::vector<std::shared_ptr<VirtualMap>> interpreted,
                                          std::uint32_t seed_) {
  isCurrentlyGenerating = true;
  if (!FindStageComponents()) return;

  DestroyPreviousDungeon();
  DestroyOwnChildren();

  if (printTimings) preDate = Clock::now();

  // The storeys are made: only the physical map's settings are made consistent.
  if (!physicalMapBehaviour->CheckDefaults()) return;
  physicalMapBehaviour->RendererSettings().UseGenerationContext(measuringContext_);
  physicalMapBehaviour->RendererSettings().MeasureSizes();
  lastUsedSeed = seed_;
  virtualMaps = std::move(interpreted);
  InterpretAndBuild(true);
}

void GeneratorBehaviour::InterpretAndBuild(bool interpreted) {
  engine::GameObject& self = gameObject();
  mapInterpreter = interpreterBehaviour->Generate();
  if (mapInterpreter) {
    // The interpreter rewrites the storeys before the physical map exists; the map only builds them.
    if (interpreted)
      mapInterpreter->interpretedMaps = virtualMaps;
    else
      InterpretStoreys(*mapInterpreter, virtualMaps, this);
  }
  physicalMap = physicalMapBehaviour->Generate(virtualMaps, this, mapInterpreter);
  rootMapGo = physicalMap ? physicalMap->rootMapGo : engine::Ref<engine::GameObject>();

  if (printTimings) {
    postDate = Clock::now();
    const double elapsedMs = std::chrono::duration<double, std::milli>(postDate - preDate).count();
    engine::Log::Info("Generated in " + GeneralNumber(elapsedMs) + " ms", &self);
  }

  self.BroadcastMessage("DungeonGenerated");
  isCurrentlyGenerating = false;
}

void GeneratorBehaviour::DestroyPreviousDungeon() {
  if (!rootMapGo) return;
  if (physicalMap) {
    physicalMap->CleanUp();
    physicalMap.reset();
  }
  engine::Scene* scene = rootMapGo->scene();
  // A running scene may still be inside this frame's callbacks of the old pieces (the exit
  // trigger regenerates from its own callback), so there the root goes at the end of the frame.
  if (scene->live())
    scene->Destroy(*rootMapGo);
  else
    scene->DestroyImmediate(*rootMapGo);
  virtualMaps.clear();
}

void GeneratorBehaviour::DestroyOwnChildren() {
  engine::GameObject& self = gameObject();
  // Copied first: destroying a child takes it out of the list being walked.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (engine::Transform* child : self.transform().children()) children.emplace_back(child->gameObject());
  for (auto& child : children)
    if (child) self.scene()->DestroyImmediate(*child);
}

bool GeneratorBehaviour::ForceCommonSenseOptions() {
  // The components are found by Generate(); before that there is nothing to make consistent.
  if (!virtualMapGeneratorBehaviour || !physicalMapBehaviour) return false;
  virtualMapGeneratorBehaviour->ForceCommonSenseOptions();
  return physicalMapBehaviour->CheckDefaults();
}

void GeneratorBehaviour::SetGeneratorValues() {
  DungeonGenerator::SetGeneratorValues(Settings(), generationContext());
}

GenerationSettings GeneratorBehaviour::Settings() const {
  GenerationSettings s;
  s.MapWidth = MapWidth;
  s.MapHeight = MapHeight;
  s.seed = seed;
  s.useSeed = useSeed;
  s.mapDimensionsType = mapDimensionsType;
  s.numberOfStoreys = numberOfStoreys;
  s.multiStorey = multiStorey;
  s.printTimings = printTimings;
  return s;
}

bool GeneratorBehaviour::HasGeneratedDungeon() const { return rootMapGo && mapInterpreter != nullptr; }

}  // namespace DungeonGenerator
