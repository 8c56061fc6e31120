#include "physical/template_oriented_sections_physical_map_settings.h"

#include <string>
#include <string_view>

#include "physical/asset_catalog.h"
#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/default_assets_2d.h"
#include "physical/default_assets_2d_paths.h"

namespace DungeonGenerator {

namespace {

using B = TemplateOrientedSectionsPhysicalMapSettings;

// Member pointers keep the table independent of a particular settings object; CheckDefaults
// applies them to this.
struct DefaultSectionName {
  B::Variations B::*list;
  std::string_view name;
};

// Names are relative to kOrientedSectionsFolder. The T lists drop the X of their suffix here, so
// sectionTVariations_XE pairs with the asset ending in T_E.
constexpr DefaultSectionName kDefaultSections[] = {
    {&B::rockVariations, "DefaultOrientedSection_Rock"},
    {&B::sectionUVariations_N, "DefaultOrientedSection_U_N"},
    {&B::sectionUVariations_E, "DefaultOrientedSection_U_E"},
    {&B::sectionUVariations_W, "DefaultOrientedSection_U_W"},
    {&B::sectionUVariations_S, "DefaultOrientedSection_U_S"},
    {&B::sectionIVariations_NS, "DefaultOrientedSection_I_NS"},
    {&B::sectionIVariations_WE, "DefaultOrientedSection_I_WE"},
    {&B::sectionLVariations_NE, "DefaultOrientedSection_L_NE"},
    {&B::sectionLVariations_NW, "DefaultOrientedSection_L_NW"},
    {&B::sectionLVariations_SE, "DefaultOrientedSection_L_SE"},
    {&B::sectionLVariations_SW, "DefaultOrientedSection_L_SW"},
    {&B::sectionTVariations_XE, "DefaultOrientedSection_T_E"},
    {&B::sectionTVariations_XN, "DefaultOrientedSection_T_N"},
    {&B::sectionTVariations_XW, "DefaultOrientedSection_T_W"},
    {&B::sectionTVariations_XS, "DefaultOrientedSection_T_S"},
    {&B::sectionXVariations, "DefaultOrientedSection_X"},
};

// Index 0 North, 1 East, 2 South, 3 West.
struct OrientedLists {
  // All four slots are filled for every shape, so GetVariations can dereference whichever one it
  // indexes.
  CellType cellType;
  B::Variations B::*byDirection[4];
};

// The order inside each row must follow the direction indices, because GetVariations uses the
// direction's numeric value as the subscript. A straight section looks the same after a half turn,
// so North and South share a list, as do East and West; a crossing uses one list for all four.
const OrientedLists kOrientedLists[] = {
    {CellType::CorridorFloorU,
     {&B::sectionUVariations_N, &B::sectionUVariations_E, &B::sectionUVariations_S,
      &B::sectionUVariations_W}},
    {CellType::CorridorFloorI,
     {&B::sectionIVariations_NS, &B::sectionIVariations_WE, &B::sectionIVariations_NS,
      &B::sectionIVariations_WE}},
    {CellType::CorridorFloorL,
     {&B::sectionLVariations_NE, &B::sectionLVariations_SE, &B::sectionLVariations_SW,
      &B::sectionLVariations_NW}},
    {CellType::CorridorFloorT,
     {&B::sectionTVariations_XN, &B::sectionTVariations_XE, &B::sectionTVariations_XS,
      &B::sectionTVariations_XW}},
    {CellType::CorridorFloorX,
     {&B::sectionXVariations, &B::sectionXVariations, &B::sectionXVariations, &B::sectionXVariations}},
};

}  // namespace

void TemplateOrientedSectionsPhysicalMapSettings::MeasureSizes() {
  if (manualTileSizes) return;
  // Orientation None reads as North, so both picks come from sectionUVariations_N.
  tileSize =
      MeshExtent(measuredAssets(), MeasuredAsset(GetTemplate(CellType::CorridorFloorU, DirectionType::None)),
                 &engine::Vector3::z);
  wallHeight =
      MeshExtent(measuredAssets(), MeasuredAsset(GetTemplate(CellType::CorridorFloorU, DirectionType::None)),
                 &engine::Vector3::y);
}

bool TemplateOrientedSectionsPhysicalMapSettings::CheckDefaults(
    const MapInterpreterSettings* /*interpreter*/) {
  // Idempotent: the built-in assets exist whatever the application registered at start-up.
  RegisterDefaultAssets();
  // Both registrations come before the lookups by path that follow.
  EnsureDefault2DAssets();
  const std::string folder(kOrientedSectionsFolder);
  for (const DefaultSectionName& entry : kDefaultSections) {
    this->*entry.list = CheckDefault(folder + std::string(entry.name), this->*entry.list);
  }
  if (!entranceTemplate) entranceTemplate = GetDefault(std::string(kDefaultEntrancePath));
  if (!exitTemplate) exitTemplate = GetDefault(std::string(kDefaultExitPath));
  return true;
}

const std::vector<TemplateChoice>* TemplateOrientedSectionsPhysicalMapSettings::GetVariations(
    CellType cellType, DirectionType orientation) {
  for (const OrientedLists& entry : kOrientedLists) {
    if (entry.cellType != cellType) continue;
    // None is mapped before the cast so that its own numeric value is not used as an index. A
    // CorridorFloorL facing East gives 1 and so selects sectionLVariations_SE.
    const auto direction = orientation == DirectionType::None ? 0 : static_cast<std::int32_t>(orientation);
    // Guards the four-element array against a value cast from outside the directions.
    if (direction < 0 || direction > 3) return nullptr;
    const Variations& list = this->*entry.byDirection[direction];
    // Points at the list held by these settings, not at a copy; an unset list gives null.
    return list ? &*list : nullptr;
  }
  // Types without a row above, rock among them, are left to the base class.
  return PhysicalMapSettingsOf::GetVariations(cellType, orientation);
}

}  // namespace DungeonGenerator
