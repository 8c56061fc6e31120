#pragma once

// Turns the records of the textured-quad renderer into tiles: an instance of the tile template
// whose mesh renderer gets its own copy of the template's material showing the record's texture
// (kept in the map's list of made materials), named after the record, filed by the map and posed
// as the record says.

#include "physical/placed_piece.h"
#include "physical/sprites3d_physical_map.h"

namespace DungeonGenerator {

class TexturedTileSceneBuilder : public PlacedPieceSink {
 public:
  explicit TexturedTileSceneBuilder(Sprites3DPhysicalMap& map) : map_(map) {}
  void Add(const PlacedPiece& piece) override;

 private:
  Sprites3DPhysicalMap& map_;
};

}  // namespace DungeonGenerator
