#pragma once

// Settings component of the section interpreter (one template per piece of corridor, walls
// included). Section maps have no room pieces.

#include <memory>

#include "engine/component.h"
#include "interpretation/map_interpreter_behaviour.h"

namespace DungeonGenerator {

class SectionMapInterpreterBehaviour : public MapInterpreterBehaviour {
 public:
  SectionMapInterpreterBehaviour() = default;
  SectionMapInterpreterBehaviour(const SectionMapInterpreterBehaviour&) = default;

  bool SupportsRooms() const override { return false; }
  // A new SectionMapInterpreter bound to this component.
  std::shared_ptr<MapInterpreter> Generate() override;

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<SectionMapInterpreterBehaviour>(*this);
  }
};

}  // namespace DungeonGenerator
