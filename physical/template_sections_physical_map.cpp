#include "physical/template_sections_physical_map.h"

#include <string>

#include "physical/sprites2d_tile_yaw.h"
#include "physical/template_sections_scaling.h"

namespace DungeonGenerator {

void TemplateSectionsPhysicalMap::CreateObject(VirtualMap& /*map*/, MetricLocation l, CellType cellType,
                                               DirectionType orientation) {
  const auto pieceTemplate = PickTemplate(cellType);
  if (!pieceTemplate) return;
  PlacedPiece piece = TemplatePiece(pieceTemplate, cellType, cellType == CellType::Door, l.storey);
  piece.position = SectionPiecePosition(l, settings->tileSize, settings->StoreyHeight());
  // A quarter turn per direction plus a half turn (None counts as North): yaw 90 for North,
  // 180 East, 270 South, 0 West.
  piece.euler = {0, TileYaw(orientation, TileYaw(DirectionType::North, 0)), 0};
  piece.hasEuler = true;
  Deliver(piece);
}

base::Vector3 TemplateSectionsPhysicalMap::GetStartPosition() {
  return ScaleSectionPosition(GetWorldPosition(GetStartLocation(), 0), settings->mapPlaneOrientation,
                              settings->tileSize, settings->StoreyHeight());
}

base::Vector3 TemplateSectionsPhysicalMap::GetEndPosition() {
  return ScaleSectionPosition(GetWorldPosition(GetEndLocation(), TopStorey()), settings->mapPlaneOrientation,
                              settings->tileSize, settings->StoreyHeight());
}

}  // namespace DungeonGenerator
