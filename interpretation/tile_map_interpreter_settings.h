#pragma once

// Settings of the tile-map interpreter (flat maps made of one tile per grid cell, for the sprite
// and 2D template renderers).

#include "interpretation/map_interpreter_settings.h"

namespace DungeonGenerator {

struct TileMapInterpreterSettings : MapInterpreterSettings {
  // Every built wall, column, door and rock tile also gets a floor tile under it.
  bool fillWithFloors = false;
  // After the stairways, walls become wall-top and wall-front tiles and doors vertical or
  // horizontal door tiles, as seen from above.
  bool useFake3DWalls = false;
  // A perimeter wall keeps the orientation facing into the map instead of the fixed one.
  bool orientPerimeter = false;
};

}  // namespace DungeonGenerator
