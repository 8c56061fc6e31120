#pragma once

// The 2D template physical map: one instance of a 2D template per piece, on a grid of tileSize
// at height 0 whatever the storey, but filed in the zone of its storey. Doors are movable.

#include "physical/template_pieces_physical_map_of.h"
#include "physical/templates2d_physical_map_settings.h"

namespace DungeonGenerator {

class Templates2DPhysicalMap : public TemplatePiecesPhysicalMapOf<Templates2DPhysicalMapSettings> {
 public:
  Templates2DPhysicalMap() = default;

  void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType, DirectionType orientation) override;
  // (p.x, p.y) of the start cell scaled by tileSize, third component 0.
  engine::Vector3 GetStartPosition() override;
  // The same for the end cell, on the last storey.
  engine::Vector3 GetEndPosition() override;

 private:
  engine::Vector3 FlatPosition(CellLocation l, std::int32_t storey);

  std::set<CellType> reportedMissing_;
};

}  // namespace DungeonGenerator
