#pragma once

// The section physical map: one section template instance per piece on a grid of tileSize,
// storeys stacked by wallHeight + storeySeparationHeight, turned to the piece's orientation.
// Doors are movable.

#include "physical/template_pieces_physical_map_of.h"
#include "physical/template_sections_physical_map_settings.h"

namespace DungeonGenerator {

class TemplateSectionsPhysicalMap : public TemplatePiecesPhysicalMapOf<TemplateSectionsPhysicalMapSettings> {
 public:
  TemplateSectionsPhysicalMap() = default;

  void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType, DirectionType orientation) override;
  engine::Vector3 GetStartPosition() override;
  // The end cell on the last storey.
  engine::Vector3 GetEndPosition() override;
};

}  // namespace DungeonGenerator
