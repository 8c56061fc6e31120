/*
 * Creates a fresh section interpreter on every call and binds it to the component it was called
 * on.
 */
#include "interpretation/section_interpreter_behaviour.h"

#include "interpretation/section_interpreter.h"

namespace DungeonGenerator {

std::shared_ptr<MapInterpreter> SectionMapInterpreterBehaviour::Generate() {
  auto interpreter = std::make_shared<SectionMapInterpreter>();
  interpreter->SetBehaviour(this);
  return interpreter;
}

}  // namespace DungeonGenerator
