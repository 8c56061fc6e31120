/*
 * Completes the 2D sprite settings before a build and finds the sprite list for a cell type.
 * CheckDefaults registers the built-in assets, loads a missing tile template, indexes the folder's
 * sprites by name and then passes each list in the table through CheckDefault. GetDefault resolves
 * names against that index, so the index has to exist before the lists are checked. GetVariations
 * answers for the cell types this class adds and leaves the others to the base class.
 */
#include "physical/sprites2d_physical_map_settings.h"

#include <string_view>

#include "engine/log.h"
#include "engine/resources.h"
#include "model/errors.h"
#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/default_assets_2d.h"
#include "physical/default_assets_2d_paths.h"

namespace DungeonGenerator {

namespace {

using B = Sprites2DPhysicalMapSettings;

// Pairs a list with the sprite name it falls back on. The list is a pointer to member, so one
// constant table serves every settings object through this->*. Lists may share a name:
// roomFloorVariations and roomFloorInsideVariations both use "DefaultRoomFloorTexture".
struct DefaultSpriteName {
  B::Variations B::*list;
  std::string_view name;
};

// No default for roomDoorVariations, the fake-3D lists and the two 2D door lists.
constexpr DefaultSpriteName kDefaultSprites[] = {
    {&B::corridorWallVariations, "DefaultCorridorWallTexture"},
    {&B::corridorWallOVariations, "DefaultCorridorWallTexture"},
    {&B::corridorFloorVariations, "DefaultCorridorFloorTexture"},
    {&B::corridorColumnVariations, "DefaultCorridorColumnTexture"},
    {&B::corridorFloorUVariations, "DefaultCorridorFloorUTexture"},
    {&B::corridorFloorIVariations, "DefaultCorridorFloorITexture"},
    {&B::corridorFloorLVariations, "DefaultCorridorFloorLTexture"},
    {&B::corridorFloorTVariations, "DefaultCorridorFloorTTexture"},
    {&B::corridorFloorXVariations, "DefaultCorridorFloorXTexture"},
    {&B::roomWallVariations, "DefaultRoomWallTexture"},
    {&B::roomWallOVariations, "DefaultRoomWallTexture"},
    {&B::roomFloorVariations, "DefaultRoomFloorTexture"},
    {&B::roomFloorInsideVariations, "DefaultRoomFloorTexture"},
    {&B::roomColumnVariations, "DefaultRoomColumnTexture"},
    {&B::insideRoomColumnVariations, "DefaultRoomColumnInsideTexture"},
    {&B::roomFloorCornerVariations, "DefaultRoomFloorCornerTexture"},
    {&B::roomFloorBorderVariations, "DefaultRoomFloorBorderTexture"},
    {&B::doorVariations, "DefaultDoorTexture"},
    {&B::passageColumnVariations, "DefaultDoorColumnTexture"},
    {&B::corridorWallUVariations, "DefaultCorridorWallUTexture"},
    {&B::corridorWallIVariations, "DefaultCorridorWallITexture"},
    {&B::corridorWallLVariations, "DefaultCorridorWallLTexture"},
    {&B::corridorWallTVariations, "DefaultCorridorWallTTexture"},
    {&B::corridorWallXVariations, "DefaultCorridorWallXTexture"},
    {&B::roomWallUVariations, "DefaultRoomWallUTexture"},
    {&B::roomWallIVariations, "DefaultRoomWallITexture"},
    {&B::roomWallLVariations, "DefaultRoomWallLTexture"},
    {&B::roomWallTVariations, "DefaultRoomWallTTexture"},
    {&B::roomWallXVariations, "DefaultRoomWallXTexture"},
    {&B::rockVariations, "DefaultRockTexture"},
    {&B::perimeterWallVariations, "DefaultPerimeterWallTexture"},
    {&B::perimeterColumnVariations, "DefaultPerimeterColumnTexture"},
};

}  // namespace

bool Sprites2DPhysicalMapSettings::CheckDefaults(const MapInterpreterSettings* /*interpreter*/) {
  // Idempotent: the built-in assets exist whatever the application registered at start-up.
  RegisterDefaultAssets();
  // Registration comes before the loads below, which look the assets up by path.
  EnsureDefault2DAssets();
  // A template that is already set is kept. The load may still leave null, which decides the
  // return value at the end.
  if (!spriteTemplate)
    spriteTemplate = engine::Resources::Load<engine::ObjectTemplate>(kSpriteTemplate2DPath);

  // Replaces any earlier index with an empty map, so sprites that have left the folder do not
  // linger after a second call.
  loadedSpritesDict.emplace();
  for (const auto& sprite : engine::Resources::LoadAll<engine::Sprite>(kSprites2DFolder)) {
    // If two sprites have the same name, the later one wins.
    if (sprite) (*loadedSpritesDict)[sprite->name] = sprite;
  }
  // Each list is overwritten with what CheckDefault returns for it. If an exception leaves this
  // loop, the lists already handled keep their new values, but the markers and the plane below are
  // not set.
  for (const DefaultSpriteName& entry : kDefaultSprites) {
    this->*entry.list = CheckDefault(std::string(entry.name), this->*entry.list);
  }

  if (!entranceTemplate)
    entranceTemplate = engine::Resources::Load<engine::ObjectTemplate>(kDefaultEntrancePath);
  // A marker that stays null does not make the result false; only the tile template counts.
  if (!exitTemplate) exitTemplate = engine::Resources::Load<engine::ObjectTemplate>(kDefaultExitPath);
  if (!playerTemplate) playerTemplate = engine::Resources::Load<engine::ObjectTemplate>(kDefaultPlayer2DPath);
  // Assigned without a test, so a plane chosen beforehand does not survive this call.
  mapPlaneOrientation = MapPlaneOrientation::XY;

  if (spriteTemplate) return true;
  engine::Log::Info("You must set a spriteTemplate in the PhysicalMap!", SettingsLogContext());
  return false;
}

const std::vector<SpriteChoice>* Sprites2DPhysicalMapSettings::GetVariations(CellType cellType,
                                                                             DirectionType orientation) {
  const Variations* list = nullptr;
  // The six kinds handled here ignore the orientation; it matters only to the base class lookup in
  // the default branch.
  switch (cellType) {
    case CellType::Fake3D_Corridor_WallAbove:
      list = &fake3DCorridorWallAbove;
      break;
    case CellType::Fake3D_Corridor_WallFront:
      list = &fake3DCorridorWallFront;
      break;
    case CellType::Fake3D_Room_WallAbove:
      list = &fake3DRoomWallAbove;
      break;
    case CellType::Fake3D_Room_WallFront:
      list = &fake3DRoomWallFront;
      break;
    case CellType::DoorVertical:
      list = &doorsVertical;
      break;
    case CellType::DoorHorizontalBottom:
      list = &doorsHorizontalBottom;
      break;
    default:
      return PhysicalMapSettingsOf::GetVariations(cellType, orientation);
  }
  // Null means the list is unset, while a list that is set but empty gives a pointer to an empty
  // vector. The pointer refers to the settings' own list, not a copy, so do not hold it across a
  // call that replaces the list, such as CheckDefaults.
  return *list ? &**list : nullptr;
}

std::shared_ptr<engine::Sprite> Sprites2DPhysicalMapSettings::GetDefault(const std::string& defaultName,
                                                                         DirectionType /*orientation*/) {
  // Until CheckDefaults has run there is no index, and any name ends in the exception below.
  if (loadedSpritesDict) {
    const auto found = loadedSpritesDict->find(defaultName);
    if (found != loadedSpritesDict->end()) return found->second;
  }
  throw OutOfRangeError("There is no sprite named " + defaultName + " under " +
                        std::string(kSprites2DFolder) + ".");
}

}  // namespace DungeonGenerator
