/*
 * Creates the standard interpreter: each call makes a new one and passes it this component before
 * returning it.
 */
#include "interpretation/standard_map_interpreter_behaviour.h"

#include "interpretation/standard_map_interpreter.h"

namespace DungeonGenerator {

std::shared_ptr<MapInterpreter> StandardMapInterpreterBehaviour::Generate() {
  auto interpreter = std::make_shared<StandardMapInterpreter>();
  interpreter->SetBehaviour(this);
  return interpreter;
}

}  // namespace DungeonGenerator
