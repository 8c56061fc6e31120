#include "physical/template_sections_physical_map_settings.h"

#include <string>

#include "physical/asset_catalog.h"
#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/default_assets_2d.h"
#include "physical/default_assets_2d_paths.h"

namespace DungeonGenerator {

void TemplateSectionsPhysicalMapSettings::MeasureSizes() {
  if (manualTileSizes) return;
  tileSize =
      MeshExtent(measuredAssets(), MeasuredAsset(GetTemplate(CellType::CorridorFloorU, DirectionType::None)),
                 &engine::Vector3::z);
  wallHeight =
      MeshExtent(measuredAssets(), MeasuredAsset(GetTemplate(CellType::CorridorFloorU, DirectionType::None)),
                 &engine::Vector3::y);
}

// The interpreter settings are ignored, and markers that are already set are kept.
bool TemplateSectionsPhysicalMapSettings::CheckDefaults(const MapInterpreterSettings* /*interpreter*/) {
  // Idempotent: the built-in assets exist whatever the application registered at start-up.
  RegisterDefaultAssets();
  EnsureDefault2DAssets();
  const std::string folder(kSectionsFolder);
  rockVariations = CheckDefault(folder + "DefaultSectionRock", rockVariations);
  sectionUVariations = CheckDefault(folder + "DefaultSectionU", sectionUVariations);
  sectionIVariations = CheckDefault(folder + "DefaultSectionI", sectionIVariations);
  sectionLVariations = CheckDefault(folder + "DefaultSectionL", sectionLVariations);
  sectionTVariations = CheckDefault(folder + "DefaultSectionT", sectionTVariations);
  sectionXVariations = CheckDefault(folder + "DefaultSectionX", sectionXVariations);
  if (!entranceTemplate) entranceTemplate = GetDefault(std::string(kDefaultEntrancePath));
  if (!exitTemplate) exitTemplate = GetDefault(std::string(kDefaultExitPath));
  return true;
}

// One list per shape covers all directions, so orientation matters only to the base class call.
const std::vector<TemplateChoice>* TemplateSectionsPhysicalMapSettings::GetVariations(
    CellType cellType, DirectionType orientation) {
  const Variations* list = nullptr;
  switch (cellType) {
    case CellType::CorridorFloorU:
      list = &sectionUVariations;
      break;
    case CellType::CorridorFloorI:
      list = &sectionIVariations;
      break;
    case CellType::CorridorFloorL:
      list = &sectionLVariations;
      break;
    case CellType::CorridorFloorT:
      list = &sectionTVariations;
      break;
    case CellType::CorridorFloorX:
      list = &sectionXVariations;
      break;
    // Rock, doors and other types that are not corridor floor shapes end up here.
    default:
      return PhysicalMapSettingsOf::GetVariations(cellType, orientation);
  }
  // Returns the address of the stored list, so callers see later changes to its elements.
  return *list ? &**list : nullptr;
}

}  // namespace DungeonGenerator
