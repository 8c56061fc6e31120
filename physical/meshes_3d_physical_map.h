#pragma once

// The mesh-block physical map: one object template instance per piece, on a grid of tileSize
// in both horizontal directions and storeys of wallHeight + storeySeparationHeight, turned by
// the piece's orientation; ceilings turned over at wall height, doors movable.

#include <cstdint>
#include <set>

#include "physical/meshes_3d_physical_map_behaviour.h"
#include "physical/physical_map_of.h"

namespace DungeonGenerator {

class Meshes3DPhysicalMap : public PhysicalMapOf<Meshes3DPhysicalMapBehaviour> {
 public:
  Meshes3DPhysicalMap() = default;

  void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType, DirectionType orientation) override;
  // Doors move, every other piece stays where it was built.
  bool GetIsDynamicCell(CellType cellType) const;
  engine::Vector3 GetStartPosition() override;
  engine::Vector3 GetEndPosition() override;
  engine::Vector3 GetRealWorldPosition(CellLocation l, std::int32_t storey) override;

 private:
  // Cell types already reported as having no template, so a large map warns once per type.
  std::set<CellType> reportedMissing_;
};

}  // namespace DungeonGenerator
