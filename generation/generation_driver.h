#pragma once

// The generation driver as the stages see it while they generate: what they read of its settings.
// The driver itself is a scene component (components/generator_behaviour.h); the stages hold it
// through this interface so that they need nothing of the engine.

#include "generation/map_dimensions_type.h"

namespace DungeonGenerator {

class GenerationDriver {
 public:
  virtual ~GenerationDriver() = default;
  // The driver's mapDimensionsType.
  virtual MapDimensionsType DriverMapDimensionsType() const = 0;

 protected:
  GenerationDriver() = default;
  GenerationDriver(const GenerationDriver&) = default;
  GenerationDriver& operator=(const GenerationDriver&) = default;
};

}  // namespace DungeonGenerator
