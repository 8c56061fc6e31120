#pragma once

// The name of the asset a placed piece shows, as the built dump and the piece stream spell it:
// templates by the resource path their TemplateOrigin carries (MarkRegisteredTemplates must have
// run before the generation), the tiles of the 2D sprite renderer by their sprite's name and
// those of the textured-quad renderer by their texture's resource path (or, registered nowhere,
// its own name); null when the piece shows none.

#include <string>
#include <unordered_map>

#include "engine/object_template.h"
#include "engine/sprite.h"
#include "physical/physical_map.h"
#include "physical/placed_piece.h"

namespace korvane_tool {

// How the map's renderer names the asset of a piece.
enum class PieceAssetKind {
  // The picked object template (named through its TemplateOrigin).
  ObjectTemplate,
  // The tile's sprite, known by its name (2D sprite renderer).
  Sprite,
  // The texture of the tile's own material, known by its resource path (textured quads).
  Texture,
};
PieceAssetKind PieceAssetKindOf(const DungeonGenerator::PhysicalMap& map);

class PieceAssetNames {
 public:
  explicit PieceAssetNames(const DungeonGenerator::PhysicalMap& map);
  // Valid while the registered assets and the map's settings live.
  const std::string* operator()(const DungeonGenerator::PlacedPiece& piece);

 private:
  PieceAssetKind kind_;
  // Textures by the first resource path they are registered at, in path order.
  std::unordered_map<const engine::Texture*, std::string> texturePaths_;
  // Looked up once per template.
  std::unordered_map<const engine::ObjectTemplate*, const std::string*> templatePaths_;
};

}  // namespace korvane_tool
