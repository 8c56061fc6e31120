#include "physical/sprites3d_physical_map_settings.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/resources.h"
#include "physical/asset_catalog.h"
#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/default_assets_2d.h"
#include "physical/default_assets_2d_paths.h"

namespace DungeonGenerator {

namespace {

using B = Sprites3DPhysicalMapSettings;

// Pairs a texture list with its default asset. The list is a pointer to member, not an address, so
// one constant table serves whichever settings object runs CheckDefaults.
struct DefaultTextureName {
  B::Variations B::*list;
  std::string_view name;
};

// Names are relative to kSharedTexturesFolder. The pairing is not one to one: roomFloorVariations
// and roomFloorInsideVariations share DefaultRoomFloorTexture. A list without a row here is not
// given a default by CheckDefaults.
constexpr DefaultTextureName kDefaultTextures[] = {
    {&B::corridorWallVariations, "DefaultCorridorWallTexture"},
    {&B::corridorFloorVariations, "DefaultCorridorFloorTexture"},
    {&B::corridorColumnVariations, "DefaultCorridorColumnTexture"},
    {&B::corridorFloorUVariations, "DefaultCorridorFloorUTexture"},
    {&B::corridorFloorIVariations, "DefaultCorridorFloorITexture"},
    {&B::corridorFloorLVariations, "DefaultCorridorFloorLTexture"},
    {&B::corridorFloorTVariations, "DefaultCorridorFloorTTexture"},
    {&B::corridorFloorXVariations, "DefaultCorridorFloorXTexture"},
    {&B::roomWallVariations, "DefaultRoomWallTexture"},
    {&B::roomFloorVariations, "DefaultRoomFloorTexture"},
    {&B::roomColumnVariations, "DefaultRoomColumnTexture"},
    {&B::insideRoomColumnVariations, "DefaultRoomColumnInsideTexture"},
    {&B::roomFloorInsideVariations, "DefaultRoomFloorTexture"},
    {&B::roomFloorCornerVariations, "DefaultRoomFloorCornerTexture"},
    {&B::roomFloorBorderVariations, "DefaultRoomFloorBorderTexture"},
    {&B::corridorWallOVariations, "DefaultCorridorWallOTexture"},
    {&B::corridorWallUVariations, "DefaultCorridorWallUTexture"},
    {&B::corridorWallIVariations, "DefaultCorridorWallITexture"},
    {&B::corridorWallLVariations, "DefaultCorridorWallLTexture"},
    {&B::corridorWallTVariations, "DefaultCorridorWallTTexture"},
    {&B::corridorWallXVariations, "DefaultCorridorWallXTexture"},
    {&B::roomWallOVariations, "DefaultRoomWallOTexture"},
    {&B::roomWallUVariations, "DefaultRoomWallUTexture"},
    {&B::roomWallIVariations, "DefaultRoomWallITexture"},
    {&B::roomWallLVariations, "DefaultRoomWallLTexture"},
    {&B::roomWallTVariations, "DefaultRoomWallTTexture"},
    {&B::roomWallXVariations, "DefaultRoomWallXTexture"},
    {&B::perimeterWallVariations, "DefaultPerimeterWallTexture"},
    {&B::perimeterColumnVariations, "DefaultPerimeterColumnTexture"},
    {&B::doorVariations, "DefaultDoorTexture"},
    {&B::roomDoorVariations, "DefaultRoomDoorTexture"},
    {&B::passageColumnVariations, "DefaultDoorColumnTexture"},
    {&B::rockVariations, "DefaultRockTexture"},
};

// Truncation toward zero; a size that fits no integer (or is not a number) gives 0 instead of
// an undefined conversion.
std::int32_t TruncatedSize(float size) {
  // 2147483520 is the largest float below 2^31, so whatever passes the test fits an int32. For
  // example 2.9 gives 2, -2.9 gives -2 and 3e9 gives 0.
  if (!std::isfinite(size) || std::fabs(size) >= 2147483520.0f) return 0;
  return static_cast<std::int32_t>(size);
}

}  // namespace

void Sprites3DPhysicalMapSettings::MeasureSizes() {
  const std::optional<base::Vector3> tile = measuredAssets().MeshSize(MeasuredAsset(tileTemplate));
  tileSize = tile ? TruncatedSize(tile->z) : 0;
}

// The result depends on the tile template alone; a missing texture or marker does not make it
// false.
bool Sprites3DPhysicalMapSettings::CheckDefaults(const MapInterpreterSettings* /*interpreter*/) {
  // Idempotent: the built-in assets exist whatever the application registered at start-up.
  RegisterDefaultAssets();
  EnsureDefault2DAssets();
  if (!tileTemplate) tileTemplate = engine::Resources::Load<engine::ObjectTemplate>(kDefaultTilePath);
  const std::string folder(kSharedTexturesFolder);
  for (const DefaultTextureName& entry : kDefaultTextures) {
    // The current list goes in and the result replaces it, so CheckDefault decides what becomes of
    // a list that is already set.
    this->*entry.list = CheckDefault(folder + std::string(entry.name), this->*entry.list);
  }
  if (!entranceTemplate)
    entranceTemplate = engine::Resources::Load<engine::ObjectTemplate>(kDefaultEntrancePath);
  if (!exitTemplate) exitTemplate = engine::Resources::Load<engine::ObjectTemplate>(kDefaultExitPath);

  // Tested after the load above, since that load can leave the pointer null.
  if (tileTemplate) return true;
  engine::Log::Info("You must set a tileTemplate in the PhysicalMap!", SettingsLogContext());
  return false;
}

}  // namespace DungeonGenerator
