#include "physical/sprites3d_physical_map.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/mesh_components.h"
#include "model/virtual_cell.h"
#include "physical/flat_tile_piece.h"

namespace DungeonGenerator {

void Sprites3DPhysicalMap::CleanUp() {
  if (createdMaterialsList) {
    // The materials belong to no asset; detaching them from the tiles that are still alive
    // frees them now rather than whenever the tiles go.
    if (objectLists) {
      for (const CellType key : objectLists->keys) {
        for (const auto& tile : objectLists->Get(key)) {
          // A tile destroyed since the build reads as missing and must not be dereferenced.
          if (!tile) continue;
          for (auto* renderer : tile->GetComponents<engine::MeshRenderer>()) {
            for (auto& material : renderer->sharedMaterials) {
              // Only materials made by this map are detached; one that something else put on a
              // tile stays there.
              if (std::find(createdMaterialsList->begin(), createdMaterialsList->end(), material) !=
                  createdMaterialsList->end()) {
                material.reset();
              }
            }
          }
        }
      }
    }
    // The list holds references too, so the materials cannot be freed before this.
    createdMaterialsList->clear();
  }
  // Comes last because the loop above still needs objectLists and the tiles.
  PhysicalMap::CleanUp();
}

void Sprites3DPhysicalMap::CreateObject(VirtualMap& /*map*/, MetricLocation l, CellType cellType,
                                        DirectionType orientation) {
  auto texture = settings->GetTemplate(cellType, DirectionType::None);
  if (!settings->tileTemplate) return;
  const float tileSize = static_cast<float>(settings->tileSize);
  if (settings->tileTemplate->root().GetComponent<engine::MeshRenderer>() == nullptr &&
      !reportedNoRenderer_) {
    reportedNoRenderer_ = true;
    engine::Log::Warning("The tile template has no mesh renderer; its tiles get no texture.", LogContext());
  }

  PlacedPiece piece = FlatTilePiece(*this, *settings->tileTemplate, l, cellType, orientation, tileSize, 0);
  piece.texture = texture.get();
  piece.replacesTexture = true;
  // The catalog keeps every picked texture (the scene builder finds it there); the record names
  // it when the tile shows it through its template's mesh renderer.
  const AssetId* textureId = assetIds_.For(*settings, cellType, texture);
  if (settings->tileTemplate->root().GetComponent<engine::MeshRenderer>() != nullptr) piece.asset = textureId;
  Deliver(piece);
}

engine::Vector3 Sprites3DPhysicalMap::GetStartPosition() {
  return GetWorldPosition(GetStartLocation(), 0) * static_cast<float>(settings->tileSize);
}

engine::Vector3 Sprites3DPhysicalMap::GetEndPosition() {
  // Storeys are not stacked, so the end lies on storey 0 too.
  return GetWorldPosition(GetEndLocation(), 0) * static_cast<float>(settings->tileSize);
}

}  // namespace DungeonGenerator
