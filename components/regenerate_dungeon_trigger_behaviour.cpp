/*
 * Forwards a trigger entry, whichever object caused it, to the driver held by the runtime
 * generator, with model errors logged by GenerateLoggingErrors.
 */
#include "components/regenerate_dungeon_trigger_behaviour.h"

#include "components/generator_behaviour.h"
#include "components/runtime_generator_behaviour.h"
#include "engine/log.h"

namespace DungeonGenerator {

void RegenerateDungeonTriggerBehaviour::OnTriggerEnter(engine::GameObject& /*other*/) {
  if (!runtimeGenerator || !runtimeGenerator->generator) {
    engine::Log::Warning("The exit trigger has no runtime generator to regenerate with.", this);
    return;
  }
  GenerateLoggingErrors(*runtimeGenerator->generator);
}

}  // namespace DungeonGenerator
