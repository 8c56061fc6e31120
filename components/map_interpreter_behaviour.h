#pragma once

// The settings component of the interpretation stage. The scene author attaches one concrete
// kind next to the generation driver and sets its flags; every generation asks it for a fresh
// interpreter bound to its settings.

#include <memory>

#include "engine/component.h"

namespace DungeonGenerator {

class MapInterpreter;

class MapInterpreterBehaviour : public engine::Component {
 public:
  // Virtual operations in slot order.
  virtual bool SupportsRooms() const { return true; }
  // A new interpreter bound to this component's settings.
  virtual std::shared_ptr<MapInterpreter> Generate() = 0;

 protected:
  MapInterpreterBehaviour() = default;
  MapInterpreterBehaviour(const MapInterpreterBehaviour&) = default;
};

}  // namespace DungeonGenerator
