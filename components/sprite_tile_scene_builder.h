#pragma once

// Turns the records of the 2D sprite renderer into tiles: a tile of the sprite template (on a
// build again, the map's tile of the same creation index, from a fresh pose), showing the
// record's sprite, named after the record, its 2D box a tile square, filed by the map and posed as
// the record says.

#include "engine/game_object.h"
#include "engine/vector3.h"
#include "physical/placed_piece.h"
#include "physical/sprites2d_physical_map.h"

namespace DungeonGenerator {

class SpriteTileSceneBuilder : public PlacedPieceSink {
 public:
  explicit SpriteTileSceneBuilder(Sprites2DPhysicalMap& map) : map_(map) {}
  void Add(const PlacedPiece& piece) override;

 private:
  engine::GameObject& TakeTile(engine::Vector3 position);

  Sprites2DPhysicalMap& map_;
};

}  // namespace DungeonGenerator
