#pragma once

// The name of the asset a placed piece shows, as the built dump and the piece stream spell it:
// the record's asset id, which the renderer's asset catalog made the asset's name (templates by
// their resource path, the tiles of the 2D sprite renderer by their sprite's name and those of the
// textured-quad renderer by their texture's resource path or, registered nowhere, its own name);
// none when the piece shows no asset. Also how a map's renderer names its pieces' assets.

#include <string>

#include "physical/physical_map.h"
#include "physical/placed_piece.h"

namespace korvane_tool {

// How the map's renderer names the asset of a piece.
enum class PieceAssetKind {
  // The picked object template (named by its resource path).
  ObjectTemplate,
  // The tile's sprite, known by its name (2D sprite renderer).
  Sprite,
  // The texture of the tile's own material, known by its resource path (textured quads).
  Texture,
};
PieceAssetKind PieceAssetKindOf(const DungeonGenerator::PhysicalMap& map);

// Null for none; valid while the renderer's settings live.
const std::string* PieceAssetName(const DungeonGenerator::PlacedPiece& piece);

}  // namespace korvane_tool
