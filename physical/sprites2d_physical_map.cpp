#include "physical/sprites2d_physical_map.h"

#include <string>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/mesh_components.h"
#include "engine/quaternion.h"
#include "engine/scene.h"
#include "model/virtual_cell.h"
#include "physical/flat_tile_piece.h"

namespace DungeonGenerator {

bool Sprites2DPhysicalMap::StartGeneration() {
  if (!alreadyCreated) {
    spawnedSpriteGos.clear();
    currentIndex = 0;
  }
  return true;
}

void Sprites2DPhysicalMap::EndGeneration() { alreadyCreated = true; }

engine::GameObject& Sprites2DPhysicalMap::TakeTile(engine::Vector3 position) {
  engine::Scene& scene = *carrier->scene();
  if (alreadyCreated && currentIndex < static_cast<std::int32_t>(spawnedSpriteGos.size())) {
    engine::Ref<engine::GameObject>& slot = spawnedSpriteGos[static_cast<std::size_t>(currentIndex++)];
    // A tile destroyed with an earlier map root is replaced instead of reused.
    if (!slot) slot = scene.Instantiate(*settings->spriteTemplate, position, engine::Quaternion::Identity());
    // A reused tile starts from the fresh pose, so raises and shifts do not pile up.
    slot->transform().SetPosition(position);
    slot->transform().SetRotation(engine::Quaternion::Identity());
    return *slot;
  }
  engine::GameObject& tile =
      scene.Instantiate(*settings->spriteTemplate, position, engine::Quaternion::Identity());
  spawnedSpriteGos.emplace_back(tile);
  return tile;
}

void Sprites2DPhysicalMap::CreateObject(VirtualMap& /*map*/, MetricLocation l, CellType cellType,
                                        DirectionType orientation) {
  if (!settings->spriteTemplate) return;
  const float tileSize = settings->tileSize;
  auto sprite = settings->GetTemplate(cellType, DirectionType::None);
  if (!sprite && reportedNoSprite_.insert(cellType).second) {
    engine::Log::Warning("No sprite for cell type " + std::string(CellTypeName(cellType)) +
                             "; its tiles are left without a picture.",
                         LogContext());
  }
  const engine::GameObject& shape = settings->spriteTemplate->root();
  if ((shape.GetComponent<engine::SpriteRenderer>() == nullptr ||
       shape.GetComponent<engine::BoxCollider2D>() == nullptr) &&
      !reportedTemplateParts_) {
    reportedTemplateParts_ = true;
    engine::Log::Warning("The sprite template lacks a sprite renderer or a 2D box shape.", LogContext());
  }

  // Sprites lie on the ground, tilted a quarter turn about X.
  PlacedPiece piece = FlatTilePiece(*this, *settings->spriteTemplate, l, cellType, orientation, tileSize, 90);
  piece.sprite = sprite.get();
  piece.replacesSprite = true;
  // The tile shows the sprite through its template's sprite renderer.
  if (shape.GetComponent<engine::SpriteRenderer>() != nullptr)
    piece.asset = assetIds_.For(*settings, cellType, sprite);
  if (cellType == CellType::DoorHorizontalBottom)
    piece.position = piece.position + engine::Vector3(0, 0, tileSize * 0.25f);
  if (SendToSink(piece)) return;

  engine::GameObject& tile = TakeTile(FlatTileGround(l, tileSize));
  if (auto* renderer = tile.GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
  tile.SetName(PlacedPieceName(piece));
  if (auto* box = tile.GetComponent<engine::BoxCollider2D>()) box->size = {tileSize, tileSize};
  AddToMapObject(cellType, tile);
  tile.transform().SetLocalEulerAngles(piece.euler);
  tile.transform().SetLocalPosition(piece.position);
}

engine::Vector3 Sprites2DPhysicalMap::GetStartPosition() {
  return GetWorldPosition(GetStartLocation(), 0) * settings->tileSize;
}

engine::Vector3 Sprites2DPhysicalMap::GetEndPosition() {
  // Storeys are not stacked, so the end lies on storey 0 too.
  return GetWorldPosition(GetEndLocation(), 0) * settings->tileSize;
}

}  // namespace DungeonGenerator
