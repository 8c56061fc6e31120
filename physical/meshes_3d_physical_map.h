#pragma once

// The mesh-block physical map: one object template instance per piece, on a grid of tileSize
// in both horizontal directions and storeys of wallHeight + storeySeparationHeight, turned by
// the piece's orientation; ceilings turned over at wall height, doors movable.

#include <cstdint>

#include "physical/meshes_3d_physical_map_settings.h"
#include "physical/template_pieces_physical_map_of.h"

namespace DungeonGenerator {

class Meshes3DPhysicalMap : public TemplatePiecesPhysicalMapOf<Meshes3DPhysicalMapSettings> {
 public:
  Meshes3DPhysicalMap() = default;

  void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType, DirectionType orientation) override;
  // Doors move, every other piece stays where it was built.
  bool GetIsDynamicCell(CellType cellType) const;
  engine::Vector3 GetStartPosition() override;
  engine::Vector3 GetEndPosition() override;
  engine::Vector3 GetRealWorldPosition(CellLocation l, std::int32_t storey) override;
};

}  // namespace DungeonGenerator
