#include "physical/templates2d_physical_map_settings.h"

#include <optional>
#include <string>
#include <string_view>

#include "interpretation/tile_map_interpreter_settings.h"
#include "physical/asset_catalog.h"
#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/default_assets_2d.h"
#include "physical/default_assets_2d_paths.h"
#include "physical/interpreter_settings_kind.h"

namespace DungeonGenerator {

namespace {

using B = Templates2DPhysicalMapSettings;

struct DefaultTemplateName {
  // A pointer to member, so that the constant table can name a list without an object;
  // CheckDefaults applies it to this.
  B::Variations B::*list;
  // Joined directly to the folder path, with no separator added in between.
  std::string_view name;
};

// A variation list gets a default only through a row here, so a new list needs its own. Lists may
// share an asset: roomFloorVariations and roomFloorInsideVariations both name RoomFloor.
constexpr DefaultTemplateName kDefaultTemplates[] = {
    {&B::corridorWallVariations, "CorridorWall"},
    {&B::corridorFloorVariations, "CorridorFloor"},
    {&B::corridorColumnVariations, "CorridorColumn"},
    {&B::roomWallVariations, "RoomWall"},
    {&B::roomFloorVariations, "RoomFloor"},
    {&B::roomColumnVariations, "RoomColumn"},
    {&B::insideRoomColumnVariations, "RoomInsideColumn"},
    {&B::doorVariations, "Door"},
    {&B::roomDoorVariations, "RoomDoor"},
    {&B::passageColumnVariations, "DoorColumn"},
    {&B::rockVariations, "Rock"},
    {&B::corridorFloorUVariations, "CorridorFloorU"},
    {&B::corridorFloorIVariations, "CorridorFloorI"},
    {&B::corridorFloorLVariations, "CorridorFloorL"},
    {&B::corridorFloorTVariations, "CorridorFloorT"},
    {&B::corridorFloorXVariations, "CorridorFloorX"},
    {&B::roomFloorInsideVariations, "RoomFloor"},
    {&B::roomFloorBorderVariations, "RoomFloorBorder"},
    {&B::roomFloorCornerVariations, "RoomFloorCorner"},
    {&B::corridorWallOVariations, "CorridorWallO"},
    {&B::corridorWallUVariations, "CorridorWallU"},
    {&B::corridorWallIVariations, "CorridorWallI"},
    {&B::corridorWallLVariations, "CorridorWallL"},
    {&B::corridorWallTVariations, "CorridorWallT"},
    {&B::corridorWallXVariations, "CorridorWallX"},
    {&B::roomWallOVariations, "RoomWallO"},
    {&B::roomWallUVariations, "RoomWallU"},
    {&B::roomWallIVariations, "RoomWallI"},
    {&B::roomWallLVariations, "RoomWallL"},
    {&B::roomWallTVariations, "RoomWallT"},
    {&B::roomWallXVariations, "RoomWallX"},
    {&B::perimeterWallVariations, "PerimeterWall"},
    {&B::perimeterColumnVariations, "PerimeterColumn"},
};

}  // namespace

void Templates2DPhysicalMapSettings::MeasureSizes() {
  if (manualTileSizes) return;
  // Each size comes from a single pick. Where variations of one cell type differ in width, the
  // result is the width of the one picked, not a maximum or an average.
  tileSize = MeasureShapeWidth(CellType::CorridorFloor);
  columnSize = MeasureShapeWidth(CellType::CorridorColumn);
  wallSize = MeasureShapeWidth(CellType::CorridorWall);
}

float Templates2DPhysicalMapSettings::MeasureShapeWidth(CellType cellType) {
  const std::optional<base::Vector3> shape =
      FirstShapeSize(measuredAssets(), MeasuredAsset(GetTemplate(cellType, DirectionType::None)));
  return shape ? shape->x : 0;
}

bool Templates2DPhysicalMapSettings::CheckDefaults(const MapInterpreterSettings* interpreter) {
  // Idempotent: the built-in assets exist whatever the application registered at start-up.
  RegisterDefaultAssets();
  // Both registrations come before the lookups below, which ask for these assets by path.
  EnsureDefault2DAssets();
  // The 2D templates fit only the tile-map interpreter's pieces.
  if (InterpreterSettingsAre<TileMapInterpreterSettings>(interpreter)) {
    const std::string folder(kTemplates2DFolder);
    for (const DefaultTemplateName& entry : kDefaultTemplates) {
      // The current list goes in and the result replaces it. The Rock row, for example, passes the
      // folder path followed by "Rock" together with rockVariations.
      this->*entry.list = CheckDefault(folder + std::string(entry.name), this->*entry.list);
    }
  }
  // These three are filled whatever the interpreter is, and a template that is already set is
  // kept.
  if (!entranceTemplate) entranceTemplate = GetDefault(std::string(kDefaultEntrancePath));
  if (!exitTemplate) exitTemplate = GetDefault(std::string(kDefaultExitPath));
  if (!playerTemplate) playerTemplate = GetDefault(std::string(kDefaultPlayer2DPath));
  // Overwrites any other plane chosen before, in keeping with ForcedOrientation.
  mapPlaneOrientation = MapPlaneOrientation::XY;
  return true;
}

}  // namespace DungeonGenerator
