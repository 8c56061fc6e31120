#pragma once

// The generation driver: the component on the scene object that holds a dungeon. It finds the
// three stage settings components beside it, runs the stages in a fixed order from one seeded
// random source (that of its generation context) and keeps what the last generation built until
// the next one replaces it.
//
// A generation that hits one of the model's errors (a DungeonGenerator::GenerationError) is not
// caught here: the error propagates to the caller of Generate(). What was built before the error
// stays owned by the driver (and is destroyed by the next Generate()), and isCurrentlyGenerating
// stays set, as it does for every generation that stops early.

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "generation/generation_driver.h"
#include "generation/map_dimensions_type.h"
#include "model/virtual_map.h"
#include "pipeline/generation_settings.h"

namespace DungeonGenerator {

class PhysicalMap;
class PhysicalMapBehaviour;
class MapInterpreter;
class MapInterpreterBehaviour;
class VirtualMapGeneratorBehaviour;

class GeneratorBehaviour : public engine::ComponentOf<GeneratorBehaviour>, public GenerationDriver {
 public:
  using Clock = std::chrono::system_clock;

  // A size constant kept for scene authors; nothing reads it.
  static constexpr std::int32_t MAX_SIZE = 16;

  // Settings.
  std::int32_t MapWidth = 2;   // floor positions across
  std::int32_t MapHeight = 2;  // floor positions down
  std::int32_t seed = 0;
  bool useSeed = false;
  MapDimensionsType mapDimensionsType = MapDimensionsType::TWO_DEE;
  MapDimensionsType DriverMapDimensionsType() const override { return mapDimensionsType; }
  // Every storey is generated; multiStorey only tells the interpreters to join them with ladders.
  std::int32_t numberOfStoreys = 1;
  bool multiStorey = false;

  // State of the last generation.
  engine::Ref<engine::GameObject> rootMapGo;
  std::shared_ptr<PhysicalMap> physicalMap;
  engine::Ref<PhysicalMapBehaviour> physicalMapBehaviour;
  engine::Ref<MapInterpreterBehaviour> interpreterBehaviour;
  engine::Ref<VirtualMapGeneratorBehaviour> virtualMapGeneratorBehaviour;
  // Informative only: nothing guards against re-entering Generate().
  bool isCurrentlyGenerating = false;
  std::vector<std::shared_ptr<VirtualMap>> virtualMaps;
  std::shared_ptr<MapInterpreter> mapInterpreter;
  Clock::time_point preDate{};
  Clock::time_point postDate{};

  // Setting.
  bool printTimings = false;

  // State: the seed the last generation actually used.
  std::uint32_t lastUsedSeed = 0;

  GeneratorBehaviour();
  GeneratorBehaviour(const GeneratorBehaviour& other);
  ~GeneratorBehaviour() override;

  // Throws the previous dungeon away and builds a new one. Model errors propagate (see above).
  void Generate();
  // The same, continuing a generation whose storeys were generated and interpreted already: the
  // physical stage alone builds them, drawing from their generation context where the
  // interpretation left it (the stage components are found, the previous dungeon goes, the
  // physical map's defaults are checked and its templates measured as in Generate). seed is the
  // one the storeys were generated with (lastUsedSeed).
  void BuildInterpreted(std::vector<std::shared_ptr<VirtualMap>> interpreted, std::uint32_t seed);
  // Makes the settings of the stages consistent; false when the physical map cannot resolve its
  // defaults, which stops the generation.
  bool ForceCommonSenseOptions();
  // Copies seed, multiStorey and numberOfStoreys into the generation context's GeneratorValues.
  void SetGeneratorValues();
  // The driver's settings as the plain struct the pipeline reads.
  GenerationSettings Settings() const;

  // The context every generation of this driver runs in (and that its storeys keep): the
  // process-wide default unless another is given, which must then outlive the storeys.
  void UseGenerationContext(GenerationContext& context) { generationContext_ = &context; }
  GenerationContext& generationContext() const {
    return generationContext_ ? *generationContext_ : GenerationContext::Default();
  }

  std::shared_ptr<PhysicalMap> GetPhysicalMap() const { return physicalMap; }
  const std::vector<std::shared_ptr<VirtualMap>>& GetVirtualMaps() const { return virtualMaps; }
  bool HasGeneratedDungeon() const;

 private:
  // None handed down: the default context (the game's).
  GenerationContext* generationContext_ = nullptr;
  // The templates are measured with draws from here when the generation continues from storeys
  // made already, so that measuring cannot move their source.
  GenerationContext measuringContext_;

  // Step 2 of a generation: false (with the error logged) when a stage component is missing.
  bool FindStageComponents();
  // Steps 12 to 16: the interpreter and the physical map of the storeys, the timing line and the
  // broadcast.
  void InterpretAndBuild(bool interpreted);
  // Step 3 of a generation: the old physical map's CleanUp, then its root goes.
  void DestroyPreviousDungeon();
  void DestroyOwnChildren();
};

}  // namespace DungeonGenerator
