#include "physical/meshes_3d_physical_map_settings.h"

#include <string>

#include "physical/asset_catalog.h"
#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/meshes_3d_default_names.h"

namespace DungeonGenerator {

void Meshes3DPhysicalMapSettings::MeasureSizes() {
  // Sizes set by hand are kept as they are, all four of them.
  if (manualTileSizes) return;
  tileSize = MeasureTileSize();
  columnSize = MeasureColumnSize();
  wallSize = MeasureWallSize();
  wallHeight = MeasureWallHeight();
}

float Meshes3DPhysicalMapSettings::MeasureTileSize() {
  auto floor = GetTemplate(CellType::CorridorFloor, DirectionType::None);
  if (!floor) floor = GetTemplate(CellType::CorridorFloorI, DirectionType::None);
  return MeshExtent(measuredAssets(), MeasuredAsset(floor), &engine::Vector3::z);
}

float Meshes3DPhysicalMapSettings::MeasureColumnSize() {
  return MeshExtent(measuredAssets(),
                    MeasuredAsset(GetTemplate(CellType::CorridorColumn, DirectionType::None)),
                    &engine::Vector3::z);
}

float Meshes3DPhysicalMapSettings::MeasureWallSize() {
  return MeshExtent(measuredAssets(), MeasuredAsset(GetTemplate(CellType::CorridorWall, DirectionType::None)),
                    &engine::Vector3::z);
}

float Meshes3DPhysicalMapSettings::MeasureWallHeight() {
  return MeshExtent(measuredAssets(), MeasuredAsset(GetTemplate(CellType::CorridorWall, DirectionType::None)),
                    &engine::Vector3::y);
}

bool Meshes3DPhysicalMapSettings::CheckDefaults(const MapInterpreterSettings* interpreter) {
  // Idempotent: the built-in assets exist whatever the application registered at start-up.
  RegisterDefaultAssets();
  FillDefaultLists(DefaultAssetFamilyFor(interpreter));
  // An entrance or exit that is already set is kept. The registration above must come first, or
  // the paths might not resolve yet.
  if (!entranceTemplate) entranceTemplate = GetDefault(std::string(kDefaultEntrancePath));
  if (!exitTemplate) exitTemplate = GetDefault(std::string(kDefaultExitPath));
  return true;
}

void Meshes3DPhysicalMapSettings::FillDefaultLists(DefaultAssetFamily family) {
  // Without a known family there is no folder to look in, so the lists stay untouched.
  if (family == DefaultAssetFamily::None) return;
  const std::string folder(DefaultAssetFolder(family));
  for (const Meshes3DDefaultName& entry : Meshes3DDefaultNames()) {
    const std::string_view name =
        family == DefaultAssetFamily::StandardMap ? entry.standardMapName : entry.tiles3DName;
    // The current list goes in and the result is stored back into the same member.
    this->*entry.list = CheckDefault(folder + std::string(name), this->*entry.list);
  }
}

const std::vector<TemplateChoice>* Meshes3DPhysicalMapSettings::GetVariations(CellType cellType,
                                                                              DirectionType orientation) {
  const Variations* list = nullptr;
  switch (cellType) {
    case CellType::CorridorCeiling:
      list = &corridorCeilingVariations;
      break;
    case CellType::RoomCeiling:
      list = &roomCeilingVariations;
      break;
    case CellType::Ladder:
      list = &ladderVariations;
      break;
    case CellType::Ladder2:
      list = &ladder2Variations;
      break;
    default:
      // Ceilings and ladders are the kinds added here; the rest are resolved by the base class.
      return PhysicalMapSettingsOf::GetVariations(cellType, orientation);
  }
  // An unset list gives null, while one that is set but empty still gives a pointer. The pointer
  // refers to the settings' own member, so it must not outlive them.
  return *list ? &**list : nullptr;
}

}  // namespace DungeonGenerator
