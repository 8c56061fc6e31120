#pragma once

// The 2D sprite physical map: one tile of the sprite template per piece, at height 0 on a grid
// of tileSize whatever the storey, all in zone 0. A map that is built again reuses the tiles of
// its first build in creation order (its scene builder takes them from the fields below).

#include <cstdint>
#include <set>
#include <vector>

#include "engine/object_ref.h"
#include "physical/physical_map_of.h"
#include "physical/placed_asset_ids.h"
#include "physical/sprites2d_physical_map_settings.h"

namespace DungeonGenerator {

class Sprites2DPhysicalMap : public PhysicalMapOf<Sprites2DPhysicalMapSettings> {
 public:
  Sprites2DPhysicalMap() = default;

  // The tiles created by this map, in creation order.
  std::vector<engine::Ref<engine::GameObject>> spawnedSpriteGos;
  // A build of this map has finished.
  bool alreadyCreated = false;
  // Next tile to reuse.
  std::int32_t currentIndex = 0;

  bool StartGeneration() override;
  void EndGeneration() override;
  void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType, DirectionType orientation) override;
  engine::Vector3 GetStartPosition() override;
  engine::Vector3 GetEndPosition() override;

 private:
  // Cell types already reported, so a large map warns once per type.
  std::set<CellType> reportedNoSprite_;
  bool reportedTemplateParts_ = false;
  PlacedAssetIds assetIds_;
};

}  // namespace DungeonGenerator
