/*
 * Creates the tile-map interpreter: each call makes a new one and passes it this component before
 * returning it.
 */
#include "interpretation/tile_map_interpreter_behaviour.h"

#include "interpretation/tile_map_interpreter.h"

namespace DungeonGenerator {

std::shared_ptr<MapInterpreter> TileMapInterpreterBehaviour::Generate() {
  auto interpreter = std::make_shared<TileMapInterpreter>();
  interpreter->SetBehaviour(this);
  return interpreter;
}

}  // namespace DungeonGenerator
