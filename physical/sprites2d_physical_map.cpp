#include "physical/sprites2d_physical_map.h"

#include <string>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/mesh_components.h"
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
  // The catalog keeps every picked sprite (the scene builder finds it there); the record names it
  // when the tile shows it through its template's sprite renderer.
  const AssetId* spriteId = assetIds_.For(*settings, cellType, sprite);
  if (shape.GetComponent<engine::SpriteRenderer>() != nullptr) piece.asset = spriteId;
  if (cellType == CellType::DoorHorizontalBottom)
    piece.position = piece.position + engine::Vector3(0, 0, tileSize * 0.25f);
  Deliver(piece);
}

engine::Vector3 Sprites2DPhysicalMap::GetStartPosition() {
  return GetWorldPosition(GetStartLocation(), 0) * settings->tileSize;
}

engine::Vector3 Sprites2DPhysicalMap::GetEndPosition() {
  // Storeys are not stacked, so the end lies on storey 0 too.
  return GetWorldPosition(GetEndLocation(), 0) * settings->tileSize;
}

}  // namespace DungeonGenerator
