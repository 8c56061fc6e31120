#pragma once

// Settings component of the tile-map interpreter (flat maps made of one tile per grid cell, for
// the sprite and 2D template renderers); its fields are those of TileMapInterpreterSettings.

#include "components/map_interpreter_behaviour_of.h"
#include "interpretation/tile_map_interpreter.h"
#include "interpretation/tile_map_interpreter_settings.h"

namespace DungeonGenerator {

class TileMapInterpreterBehaviour
    : public MapInterpreterBehaviourOf<TileMapInterpreterBehaviour, TileMapInterpreterSettings,
                                       TileMapInterpreter> {};

}  // namespace DungeonGenerator
