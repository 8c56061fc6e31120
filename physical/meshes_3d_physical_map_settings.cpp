/*
 * Supplies the mesh-block settings with default templates and derives the grid's measures from
 * them. CheckDefaults registers the built-in assets, fills the lists for the interpreter's family
 * and then the entrance and exit. MeasureSizes reads tile, column and wall sizes from the meshes
 * of the corridor pieces, so the lists should be filled before it runs.
 */
#include "physical/meshes_3d_physical_map_settings.h"

#include <string>

#include "engine/game_object.h"
#include "engine/mesh_components.h"
#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/meshes_3d_default_names.h"

namespace DungeonGenerator {

namespace {

// The full extent of the template's own mesh along one axis, in its local units; 0 without a
// template or mesh.
float MeshExtent(const std::shared_ptr<engine::ObjectTemplate>& pieceTemplate, float engine::Vector3::*axis) {
  if (!pieceTemplate) return 0;
  const auto* filter = pieceTemplate->root().GetComponent<engine::MeshFilter>();
  if (filter == nullptr || !filter->sharedMesh) return 0;
  // Only the mesh on the root counts; meshes on child objects don't add to the size.
  return filter->bounds().size().*axis;
}

}  // namespace

void Meshes3DPhysicalMapSettings::MeasureSizes() {
  // Sizes set by hand are kept as they are, all four of them.
  if (manualTileSizes) return;
  tileSize = MeasureTileSize();
  columnSize = MeasureColumnSize();
  wallSize = MeasureWallSize();
  wallHeight = MeasureWallHeight();
}

float Meshes3DPhysicalMapSettings::MeasureTileSize() {
  // Settings that offer no plain corridor floor are measured by the straight corridor piece
  // instead. Only z is read, and the result spaces tiles in both horizontal directions.
  auto floor = GetTemplate(CellType::CorridorFloor, DirectionType::None);
  if (!floor) floor = GetTemplate(CellType::CorridorFloorI, DirectionType::None);
  return MeshExtent(floor, &engine::Vector3::z);
}

float Meshes3DPhysicalMapSettings::MeasureColumnSize() {
  return MeshExtent(GetTemplate(CellType::CorridorColumn, DirectionType::None), &engine::Vector3::z);
}

float Meshes3DPhysicalMapSettings::MeasureWallSize() {
  return MeshExtent(GetTemplate(CellType::CorridorWall, DirectionType::None), &engine::Vector3::z);
}

float Meshes3DPhysicalMapSettings::MeasureWallHeight() {
  return MeshExtent(GetTemplate(CellType::CorridorWall, DirectionType::None), &engine::Vector3::y);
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
