#pragma once

// The generation driver's own settings as plain values: the size, the storeys and the seed. The
// driver component (components/generator_behaviour.h) holds the same fields; a program without a
// scene hands these to the pipeline (pipeline/generation_pipeline.h).

#include <cstdint>

#include "generation/generation_driver.h"
#include "generation/map_dimensions_type.h"

namespace DungeonGenerator {

struct GenerationSettings {
  // In floor positions.
  std::int32_t MapWidth = 2;
  std::int32_t MapHeight = 2;
  std::int32_t seed = 0;
  bool useSeed = false;
  MapDimensionsType mapDimensionsType = MapDimensionsType::TWO_DEE;
  // Every storey is generated; multiStorey only tells the interpreters to join them with ladders.
  std::int32_t numberOfStoreys = 1;
  bool multiStorey = false;
  bool printTimings = false;
};

// The driver as the interpreters read it, for a generation without a driver component.
class SettingsGenerationDriver : public GenerationDriver {
 public:
  explicit SettingsGenerationDriver(MapDimensionsType type) : type_(type) {}
  MapDimensionsType DriverMapDimensionsType() const override { return type_; }

 private:
  MapDimensionsType type_;
};

}  // namespace DungeonGenerator
