#pragma once

// Settings component of the standard interpreter (blocks for three-dimensional maps); its fields
// are those of StandardMapInterpreterSettings.

#include <memory>

#include "components/map_interpreter_behaviour_of.h"
#include "interpretation/standard_map_interpreter.h"
#include "interpretation/standard_map_interpreter_settings.h"

namespace DungeonGenerator {

class StandardMapInterpreterBehaviour
    : public MapInterpreterBehaviourOf<StandardMapInterpreterSettings, StandardMapInterpreter> {
 public:
  StandardMapInterpreterBehaviour() = default;
  StandardMapInterpreterBehaviour(const StandardMapInterpreterBehaviour&) = default;

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<StandardMapInterpreterBehaviour>(*this);
  }
};

}  // namespace DungeonGenerator
