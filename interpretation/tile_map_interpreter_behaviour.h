#pragma once

// Settings component of the tile-map interpreter (flat maps made of one tile per grid cell, for
// the sprite and 2D template renderers).

#include <memory>

#include "engine/component.h"
#include "interpretation/map_interpreter_behaviour.h"

namespace DungeonGenerator {

class TileMapInterpreterBehaviour : public MapInterpreterBehaviour {
 public:
  // Every built wall, column, door and rock tile also gets a floor tile under it.
  bool fillWithFloors = false;
  // After the stairways, walls become wall-top and wall-front tiles and doors vertical or
  // horizontal door tiles, as seen from above.
  bool useFake3DWalls = false;
  // A perimeter wall keeps the orientation facing into the map instead of the fixed one.
  bool orientPerimeter = false;

  TileMapInterpreterBehaviour() = default;
  TileMapInterpreterBehaviour(const TileMapInterpreterBehaviour&) = default;

  // A new TileMapInterpreter bound to this component.
  std::shared_ptr<MapInterpreter> Generate() override;

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<TileMapInterpreterBehaviour>(*this);
  }
};

}  // namespace DungeonGenerator
