#include "physical/template_oriented_sections_physical_map.h"

#include "engine/log.h"
#include "engine/quaternion.h"
#include "engine/scene.h"
#include "physical/template_sections_scaling.h"

namespace DungeonGenerator {

namespace {

// The orientation's enumerator name; a value outside the enumeration is named by its number.
std::string OrientationName(DirectionType orientation) {
  const auto value = static_cast<std::int32_t>(orientation);
  if (value < 0 || value > static_cast<std::int32_t>(DirectionType::None)) return std::to_string(value);
  return std::string(DirectionTypeName(orientation));
}

}  // namespace

void TemplateOrientedSectionsPhysicalMap::CreateObject(VirtualMap& /*map*/, MetricLocation l,
                                                       CellType cellType, DirectionType orientation) {
  TemplateOrientedSectionsPhysicalMapBehaviour& settings = *behaviour;
  const auto pieceTemplate = settings.GetTemplate(cellType, orientation);
  const std::string name = std::string(CellTypeName(cellType)) + "_" + OrientationName(orientation);
  if (!pieceTemplate) {
    if (reportedMissing_.insert(name).second) {
      engine::Log::Warning("No object template for " + name + "; such pieces are not built.",
                           behaviour.get());
    }
    return;
  }
  engine::GameObject& obj = InstantiatePiece(
      *pieceTemplate, SectionPiecePosition(l, settings.tileSize, settings.StoreyHeight()), name);
  // The template carries the orientation; every piece gets the same quarter turn.
  obj.transform().SetLocalEulerAngles({0, 90, 0});
  AddToMapObject(cellType, obj, cellType == CellType::Door, l.storey);
}

engine::Vector3 TemplateOrientedSectionsPhysicalMap::GetStartPosition() {
  const TemplateOrientedSectionsPhysicalMapBehaviour& settings = *behaviour;
  return ScaleSectionPosition(GetWorldPosition(GetStartLocation(), 0), settings.mapPlaneOrientation,
                              settings.tileSize, settings.StoreyHeight());
}

engine::Vector3 TemplateOrientedSectionsPhysicalMap::GetEndPosition() {
  const TemplateOrientedSectionsPhysicalMapBehaviour& settings = *behaviour;
  return ScaleSectionPosition(GetWorldPosition(GetEndLocation(), TopStorey()), settings.mapPlaneOrientation,
                              settings.tileSize, settings.StoreyHeight());
}

}  // namespace DungeonGenerator
