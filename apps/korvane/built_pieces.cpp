#include "apps/korvane/built_pieces.h"

#include <unordered_map>

#include "engine/mesh_components.h"
#include "physical/sprites2d_physical_map.h"
#include "physical/sprites3d_physical_map.h"

namespace korvane_tool {

using DungeonGenerator::CellType;

void ForEachBuiltPiece(DungeonGenerator::PhysicalMap& map,
                       const std::function<void(const BuiltPiece&)>& visit) {
  std::unordered_map<const engine::GameObject*, CellType> typeOf;
  if (map.objectLists) {
    std::size_t count = 0;
    for (std::int32_t t = 0; t < DungeonGenerator::kCellTypeCount; ++t)
      count += map.objectLists->Get(static_cast<CellType>(t)).size();
    typeOf.reserve(count);
    for (std::int32_t t = 0; t < DungeonGenerator::kCellTypeCount; ++t) {
      const auto type = static_cast<CellType>(t);
      // A later list wins, as the lists are read in type order.
      for (const auto& obj : map.objectLists->Get(type))
        if (obj) typeOf.insert_or_assign(obj.get(), type);
    }
  }
  for (std::size_t zone = 0; zone < map.zones.size(); ++zone) {
    if (!map.zones[zone]) continue;
    for (const auto& ref : map.zones[zone]->GetObjects()) {
      const engine::GameObject* obj = ref.get();
      if (obj == nullptr) continue;
      BuiltPiece piece;
      piece.object = obj;
      piece.zone = zone;
      if (const auto type = typeOf.find(obj); type != typeOf.end()) piece.cellType = type->second;
      visit(piece);
    }
  }
}

std::vector<BuiltPiece> BuiltPieces(DungeonGenerator::PhysicalMap& map) {
  std::vector<BuiltPiece> pieces;
  ForEachBuiltPiece(map, [&](const BuiltPiece& piece) { pieces.push_back(piece); });
  return pieces;
}

PieceAssetKind PieceAssetKindOf(const DungeonGenerator::PhysicalMap& map) {
  if (dynamic_cast<const DungeonGenerator::Sprites2DPhysicalMap*>(&map)) return PieceAssetKind::Sprite;
  if (dynamic_cast<const DungeonGenerator::Sprites3DPhysicalMap*>(&map)) return PieceAssetKind::Texture;
  return PieceAssetKind::ObjectTemplate;
}

std::shared_ptr<engine::Sprite> ShownSprite(const engine::GameObject& object) {
  const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->sprite : nullptr;
}

std::shared_ptr<engine::Texture> ShownTexture(const engine::GameObject& object) {
  const auto* renderer = object.GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return nullptr;
  const auto material = renderer->sharedMaterial();
  return material ? material->mainTexture : nullptr;
}

}  // namespace korvane_tool
