/*
 * Decides once per map which kind of asset its renderer shows, then turns each placed piece into a
 * pointer to that asset's name. For textured quads the constructor indexes the loadable textures
 * by address up front, while templates are looked up on first sight and cached. The pointers lead
 * into this object's maps or into the assets themselves, so no name is copied per piece.
 */
#include "apps/korvane/piece_asset_names.h"

#include "apps/korvane/placed_piece_view.h"
#include "apps/korvane/template_origin.h"
#include "engine/resources.h"
#include "physical/sprites2d_physical_map.h"
#include "physical/sprites3d_physical_map.h"

namespace korvane_tool {

PieceAssetKind PieceAssetKindOf(const DungeonGenerator::PhysicalMap& map) {
  if (dynamic_cast<const DungeonGenerator::Sprites2DPhysicalMap*>(&map)) return PieceAssetKind::Sprite;
  if (dynamic_cast<const DungeonGenerator::Sprites3DPhysicalMap*>(&map)) return PieceAssetKind::Texture;
  return PieceAssetKind::ObjectTemplate;
}

PieceAssetNames::PieceAssetNames(const DungeonGenerator::PhysicalMap& map) : kind_(PieceAssetKindOf(map)) {
  if (kind_ != PieceAssetKind::Texture) return;
  for (const std::string& path : engine::Resources::PathsUnder("")) {
    if (auto texture = engine::Resources::Load<engine::Texture>(path))
      texturePaths_.emplace(texture.get(), path);
  }
}

const std::string* PieceAssetNames::operator()(const DungeonGenerator::PlacedPiece& piece) {
  switch (kind_) {
    case PieceAssetKind::Sprite: {
      const engine::Sprite* sprite = ShownSprite(piece);
      return sprite ? &sprite->name : nullptr;
    }
    case PieceAssetKind::Texture: {
      const engine::Texture* texture = ShownTexture(piece);
      if (!texture) return nullptr;
      const auto at = texturePaths_.find(texture);
      // A texture absent from the index falls back to its own name.
      return at != texturePaths_.end() ? &at->second : &texture->name;
    }
    case PieceAssetKind::ObjectTemplate:
      break;
  }
  if (piece.objectTemplate == nullptr) return nullptr;
  auto [at, added] = templatePaths_.try_emplace(piece.objectTemplate, nullptr);
  // A template without an origin is cached as null, so it is not searched again.
  if (added) {
    const auto* origin = piece.objectTemplate->root().GetComponent<TemplateOrigin>();
    at->second = origin ? &origin->path : nullptr;
  }
  return at->second;
}

}  // namespace korvane_tool
