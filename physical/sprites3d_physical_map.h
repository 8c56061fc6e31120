#pragma once

// The textured-quad physical map: one tile of the tile template per piece, at height 0 on a
// grid of tileSize whatever the storey, all in zone 0. Each tile gets its own material, which
// this map owns until CleanUp.

#include <memory>
#include <optional>
#include <vector>

#include "engine/material.h"
#include "physical/physical_map_of.h"
#include "physical/placed_asset_ids.h"
#include "physical/sprites3d_physical_map_settings.h"

namespace DungeonGenerator {

class Sprites3DPhysicalMap : public PhysicalMapOf<Sprites3DPhysicalMapSettings> {
 public:
  Sprites3DPhysicalMap() = default;

  // Every material this map made; created on first use.
  std::optional<std::vector<std::shared_ptr<engine::Material>>> createdMaterialsList;

  // Destroys the materials (the tiles still alive lose theirs), then the base clean-up.
  void CleanUp() override;
  void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType, DirectionType orientation) override;
  engine::Vector3 GetStartPosition() override;
  engine::Vector3 GetEndPosition() override;

 private:
  bool reportedNoRenderer_ = false;
  PlacedAssetIds assetIds_;
};

}  // namespace DungeonGenerator
