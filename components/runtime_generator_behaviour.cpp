/*
 * Start finds the driver and requests a dungeon; the driver's broadcast then comes back through
 * OnMessage, and DungeonGenerated places the exit trigger. That trigger points back to this
 * component, which closes the loop to the next generation.
 */
#include "components/runtime_generator_behaviour.h"

#include <string>

#include "components/generator_behaviour.h"
#include "components/regenerate_dungeon_trigger_behaviour.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "model/errors.h"
#include "physical/physical_map.h"

namespace DungeonGenerator {

void GenerateLoggingErrors(GeneratorBehaviour& generator) {
  try {
    // Only GenerationError is caught; an exception of another kind still reaches the caller.
    generator.Generate();
  } catch (const GenerationError& error) {
    engine::Log::Error(std::string("Dungeon generation failed: ") + error.what(), &generator.gameObject());
  }
}

void RuntimeGeneratorBehaviour::Start() {
  // Must be set before generating, because both GenerateNewMap and the DungeonGenerated handler
  // read it.
  generator = gameObject().GetComponent<GeneratorBehaviour>();
  GenerateNewMap();
}

void RuntimeGeneratorBehaviour::OnMessage(std::string_view name) {
  if (name == "DungeonGenerated") DungeonGenerated();
}

void RuntimeGeneratorBehaviour::GenerateNewMap() {
  if (!generator) {
    engine::Log::Error("A GeneratorBehaviour must be attached to this object to generate at run time.",
                       &gameObject());
    return;
  }
  GenerateLoggingErrors(*generator);
}

void RuntimeGeneratorBehaviour::DungeonGenerated() {
  engine::Log::Info("Dungeon has been generated!", this);
  PhysicalMap* physicalMap = generator ? generator->GetPhysicalMap().get() : nullptr;
  // Without a built map there is no exit to put the trigger at.
  if (physicalMap == nullptr || !physicalMap->dynamicMapTr) return;

  engine::GameObject& trigger = gameObject().scene()->CreateObject("ExitTrigger");
  trigger.transform().SetParent(physicalMap->dynamicMapTr.get());
  trigger.transform().SetPosition(physicalMap->GetEndPosition());
  auto& volume = trigger.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = engine::Vector3(EXIT_TRIGGER_SIZE, EXIT_TRIGGER_SIZE, EXIT_TRIGGER_SIZE);
  // Without this link OnTriggerEnter would only log a warning and build nothing.
  trigger.AddComponent<RegenerateDungeonTriggerBehaviour>().runtimeGenerator = this;
}

}  // namespace DungeonGenerator
