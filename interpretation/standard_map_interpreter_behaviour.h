#pragma once

// Settings component of the standard interpreter (blocks for three-dimensional maps). It adds
// no settings to the common interpreter flags.

#include <memory>

#include "engine/component.h"
#include "interpretation/map_interpreter_behaviour.h"

namespace DungeonGenerator {

class StandardMapInterpreterBehaviour : public MapInterpreterBehaviour {
 public:
  StandardMapInterpreterBehaviour() = default;
  StandardMapInterpreterBehaviour(const StandardMapInterpreterBehaviour&) = default;

  // A new StandardMapInterpreter bound to this component.
  std::shared_ptr<MapInterpreter> Generate() override;

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<StandardMapInterpreterBehaviour>(*this);
  }
};

}  // namespace DungeonGenerator
