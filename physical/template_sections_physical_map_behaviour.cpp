/*
 * Gives the section renderer's sizes, defaults and template lists as a behaviour that can also
 * generate the map. The first three methods follow the same rules as
 * TemplateSectionsPhysicalMapSettings, so a change to one usually belongs in both. Generate passes
 * this object on as the source of settings for a TemplateSectionsPhysicalMap.
 */
#include "physical/template_sections_physical_map_behaviour.h"

#include <string>

#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/default_assets_2d.h"
#include "physical/default_assets_2d_paths.h"
#include "physical/template_sections_mesh_extent.h"
#include "physical/template_sections_physical_map.h"

namespace DungeonGenerator {

// Sizes come from dead-end sections: a mesh measuring 4 by 3 by 4 in x, y and z gives tileSize 4
// and wallHeight 3. A missing template or mesh gives 0.
void TemplateSectionsPhysicalMapBehaviour::MeasureSizes() {
  if (manualTileSizes) return;
  tileSize =
      TemplateMeshExtent(GetTemplate(CellType::CorridorFloorU, DirectionType::None), &engine::Vector3::z);
  wallHeight =
      TemplateMeshExtent(GetTemplate(CellType::CorridorFloorU, DirectionType::None), &engine::Vector3::y);
}

// Registration has to precede the lookups by path. The result is true even if a default could not
// be found, so it does not prove that every list has a template.
bool TemplateSectionsPhysicalMapBehaviour::CheckDefaults() {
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

// Orientation plays no part in choosing among the five shapes, since the map turns the piece
// itself; it is only forwarded to the base class.
const std::vector<TemplateChoice>* TemplateSectionsPhysicalMapBehaviour::GetVariations(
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
    default:
      return PhysicalMapBehaviourOf::GetVariations(cellType, orientation);
  }
  // The first dereference reaches the member, the second its contents; an unset list becomes null.
  return *list ? &**list : nullptr;
}

std::shared_ptr<PhysicalMap> TemplateSectionsPhysicalMapBehaviour::Generate(
    const std::vector<std::shared_ptr<VirtualMap>>& maps, GenerationDriver* generator,
    std::shared_ptr<MapInterpreter> interpreter) {
  // The interpreter was taken by value, so moving it hands over this call's own reference.
  return GeneratePhysicalMapOf<TemplateSectionsPhysicalMap>(this, maps, generator, std::move(interpreter));
}

}  // namespace DungeonGenerator
