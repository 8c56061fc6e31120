#include "apps/korvane/piece_asset_names.h"

#include "physical/sprites2d_physical_map.h"
#include "physical/sprites3d_physical_map.h"

namespace korvane_tool {

PieceAssetKind PieceAssetKindOf(const DungeonGenerator::PhysicalMap& map) {
  if (dynamic_cast<const DungeonGenerator::Sprites2DPhysicalMap*>(&map)) return PieceAssetKind::Sprite;
  if (dynamic_cast<const DungeonGenerator::Sprites3DPhysicalMap*>(&map)) return PieceAssetKind::Texture;
  return PieceAssetKind::ObjectTemplate;
}

const std::string* PieceAssetName(const DungeonGenerator::PlacedPiece& piece) { return piece.asset; }

}  // namespace korvane_tool
