#include "physical/template_oriented_sections_physical_map.h"

#include "base/log.h"
#include "physical/template_sections_scaling.h"

namespace DungeonGenerator {

void TemplateOrientedSectionsPhysicalMap::CreateObject(VirtualMap& /*map*/, MetricLocation l,
                                                       CellType cellType, DirectionType orientation) {
  const auto pieceTemplate = settings->GetTemplate(cellType, orientation);
  if (!pieceTemplate) {
    const std::string name =
        std::string(CellTypeName(cellType)) + "_" + PlacedPieceOrientationName(orientation);
    if (reportedMissing_.insert(name).second) {
      base::Log::Warning("No object template for " + name + "; such pieces are not built.", LogContext());
    }
    return;
  }
  PlacedPiece piece = TemplatePiece(pieceTemplate, cellType, cellType == CellType::Door, l.storey);
  piece.nameOrientation = orientation;
  piece.nameHasOrientation = true;
  piece.position = SectionPiecePosition(l, settings->tileSize, settings->StoreyHeight());
  // The template carries the orientation; every piece gets the same quarter turn.
  piece.euler = {0, 90, 0};
  piece.hasEuler = true;
  Deliver(piece);
}

base::Vector3 TemplateOrientedSectionsPhysicalMap::GetStartPosition() {
  return ScaleSectionPosition(GetWorldPosition(GetStartLocation(), 0), settings->mapPlaneOrientation,
                              settings->tileSize, settings->StoreyHeight());
}

base::Vector3 TemplateOrientedSectionsPhysicalMap::GetEndPosition() {
  return ScaleSectionPosition(GetWorldPosition(GetEndLocation(), TopStorey()), settings->mapPlaneOrientation,
                              settings->tileSize, settings->StoreyHeight());
}

}  // namespace DungeonGenerator
