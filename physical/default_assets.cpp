/*
 * Fills the resource registry with the built-in templates for the block renderer, the tile
 * renderer and the shared markers, then makes sure the 2D assets exist. Each 3D set is a table
 * pairing an asset name with a builder that already holds its colour. RegisterIfMissing joins
 * folder and name into a path and runs the builder only when no template is found there. Templates
 * already registered by an application are therefore kept, and repeated calls build no second copy
 * of a 3D piece.
 */
#include "physical/default_assets.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object_template.h"
#include "engine/resources.h"
#include "physical/default_asset_dimensions.h"
#include "physical/default_asset_paths.h"
#include "physical/default_asset_pieces.h"
#include "physical/default_assets_2d.h"

namespace DungeonGenerator {

namespace {

using default_assets::kTileSize;
using default_assets::kWallThickness;
using engine::Color32;
using Builder = std::function<std::shared_ptr<engine::ObjectTemplate>(const std::string&)>;

// One colour per kind of piece, so that a picture of a dungeon reads at a glance.
constexpr Color32 kCorridorFloor{150, 140, 120, 255};
// Used for the five shaped corridor floors (U, I, L, T and X) in both sets, which differ from the
// plain corridor floor only in this tint.
constexpr Color32 kCorridorFloorShaped{165, 150, 120, 255};
constexpr Color32 kRoomFloor{200, 175, 130, 255};
// Shared by room floor corners and borders, so the rim of a room stands out from its middle.
constexpr Color32 kRoomFloorEdge{185, 160, 115, 255};
constexpr Color32 kCorridorWall{110, 110, 120, 255};
constexpr Color32 kRoomWall{170, 165, 155, 255};
// Covers perimeter walls and perimeter columns alike, so the outer boundary reads as one piece.
constexpr Color32 kPerimeter{60, 60, 70, 255};
constexpr Color32 kColumn{80, 80, 90, 255};
constexpr Color32 kRoomColumn{140, 130, 120, 255};
constexpr Color32 kDoor{120, 75, 40, 255};
constexpr Color32 kRoomDoor{150, 50, 40, 255};
constexpr Color32 kDoorColumn{90, 60, 40, 255};
constexpr Color32 kRock{70, 55, 45, 255};
constexpr Color32 kCorridorCeiling{90, 100, 120, 255};
constexpr Color32 kRoomCeiling{120, 130, 150, 255};
constexpr Color32 kLadder{220, 190, 40, 255};
constexpr Color32 kStairs{230, 130, 40, 255};
constexpr Color32 kEntrance{40, 200, 60, 255};
constexpr Color32 kExit{220, 40, 40, 255};
constexpr Color32 kPlayer{60, 120, 230, 255};

// This helper and those below it return a builder that still waits for its name. The colour is
// captured by value, so the builder can outlive the helper call that made it.
Builder Floor(Color32 c) {
  return [c](const std::string& n) { return default_assets::MakeFloor(n, c); };
}
Builder Ceiling(Color32 c) {
  return [c](const std::string& n) { return default_assets::MakeCeiling(n, c); };
}
Builder Wall(Color32 c) {
  return [c](const std::string& n) { return default_assets::MakeWall(n, c); };
}
Builder Column(Color32 c) {
  return [c](const std::string& n) { return default_assets::MakeColumn(n, c); };
}
Builder Block(Color32 c) {
  return [c](const std::string& n) { return default_assets::MakeBlock(n, c); };
}
// The length is fixed here as well, because doors are shorter between thin posts than between
// whole blocks.
Builder Door(Color32 c, float length) {
  return [c, length](const std::string& n) { return default_assets::MakeDoor(n, c, length); };
}
Builder Ladder(Color32 c) {
  return [c](const std::string& n) { return default_assets::MakeLadder(n, c); };
}
Builder Stairs(Color32 c) {
  return [c](const std::string& n) { return default_assets::MakeStairs(n, c); };
}

// The name serves as both the last part of the resource path and the name of the template. It is
// only a view, so it must refer to text that outlives the entry, as the literals in the tables do.
struct Asset {
  std::string_view name;
  Builder build;
};

// The folder is joined to the name without a separator, so it has to bring its own trailing slash.
void RegisterIfMissing(std::string_view folder, const Asset& asset) {
  const std::string path = std::string(folder) + std::string(asset.name);
  // Asks for an object template in particular, and returns before the builder runs, so an existing
  // piece costs one lookup and no mesh.
  if (engine::Resources::Load<engine::ObjectTemplate>(path)) return;
  engine::Resources::Register(path, asset.build(std::string(asset.name)));
}

// Standard interpreter: floors on floor positions, thin walls and doors on passages, posts on
// column positions. Doors stop at the posts beside them.
void RegisterStandardMap() {
  // 2.0 - 0.2 = 1.8. The posts centred at z = -1 and z = 1 reach 0.1 inwards, so a door from -0.9
  // to 0.9 just touches them without overlapping.
  const float doorLength = kTileSize - kWallThickness;
  // The entries hold only names and builders, so filling the table creates no meshes. Variants
  // such as the column shapes O to X share one builder because they look alike, yet each needs its
  // own entry since each is registered under its own path.
  const Asset assets[] = {
      {"DefaultCorridorWall", Wall(kCorridorWall)},
      {"DefaultCorridorFloor", Floor(kCorridorFloor)},
      {"DefaultCorridorColumn", Column(kColumn)},
      {"DefaultCorridorCeiling", Ceiling(kCorridorCeiling)},
      {"DefaultRoomWall", Wall(kRoomWall)},
      {"DefaultRoomFloor", Floor(kRoomFloor)},
      {"DefaultRoomColumn", Column(kRoomColumn)},
      {"DefaultRoomCeiling", Ceiling(kRoomCeiling)},
      {"DefaultCorridorU", Floor(kCorridorFloorShaped)},
      {"DefaultCorridorI", Floor(kCorridorFloorShaped)},
      {"DefaultCorridorL", Floor(kCorridorFloorShaped)},
      {"DefaultCorridorT", Floor(kCorridorFloorShaped)},
      {"DefaultCorridorX", Floor(kCorridorFloorShaped)},
      {"DefaultRoomFloorCorner", Floor(kRoomFloorEdge)},
      {"DefaultRoomFloorBorder", Floor(kRoomFloorEdge)},
      {"DefaultCorridorColumnO", Column(kColumn)},
      {"DefaultCorridorColumnU", Column(kColumn)},
      {"DefaultCorridorColumnI", Column(kColumn)},
      {"DefaultCorridorColumnL", Column(kColumn)},
      {"DefaultCorridorColumnT", Column(kColumn)},
      {"DefaultCorridorColumnX", Column(kColumn)},
      {"DefaultRoomColumnO", Column(kRoomColumn)},
      {"DefaultRoomColumnU", Column(kRoomColumn)},
      {"DefaultRoomColumnI", Column(kRoomColumn)},
      {"DefaultRoomColumnL", Column(kRoomColumn)},
      {"DefaultRoomColumnT", Column(kRoomColumn)},
      {"DefaultRoomColumnX", Column(kRoomColumn)},
      {"DefaultPerimeter", Wall(kPerimeter)},
      {"DefaultPerimeterColumn", Column(kPerimeter)},
      {"DefaultDoor", Door(kDoor, doorLength)},
      {"DefaultRoomDoor", Door(kRoomDoor, doorLength)},
      {"DefaultDoorColumn", Column(kDoorColumn)},
      {"DefaultRock", Block(kRock)},
      {"DefaultLadder1", Ladder(kLadder)},
      {"DefaultLadder2", Stairs(kStairs)},
  };
  // The order of the entries does not matter, because each path is tested and filled on its own.
  for (const Asset& asset : assets) RegisterIfMissing(kStandardMapFolder, asset);
}

// Tile-map interpreter: every grid cell is a whole tile, so walls, posts and rock are blocks
// and doors span the tile.
void RegisterTiles3D() {
  // Wall and column variants use Block, which fills x and z from -1 to 1, so neighbouring cells
  // meet without posts between them. Floors, ceilings, ladders and stairs come from the same
  // builders as in the standard set. Doors take the full tile size of 2.0, as no thin post
  // shortens their passage.
  const Asset assets[] = {
      {"DefaultBlockCorridorWall", Block(kCorridorWall)},
      {"DefaultBlockCorridorFloor", Floor(kCorridorFloor)},
      {"DefaultBlockCorridorColumn", Block(kColumn)},
      {"DefaultBlockCorridorCeiling", Ceiling(kCorridorCeiling)},
      {"DefaultBlockRoomWall", Block(kRoomWall)},
      {"DefaultBlockRoomFloor", Floor(kRoomFloor)},
      {"DefaultBlockRoomColumn", Block(kRoomColumn)},
      {"DefaultBlockRoomInsideColumn", Block(kRoomColumn)},
      {"DefaultBlockRoomCeiling", Ceiling(kRoomCeiling)},
      {"DefaultBlockCorridorU", Floor(kCorridorFloorShaped)},
      {"DefaultBlockCorridorI", Floor(kCorridorFloorShaped)},
      {"DefaultBlockCorridorL", Floor(kCorridorFloorShaped)},
      {"DefaultBlockCorridorT", Floor(kCorridorFloorShaped)},
      {"DefaultBlockCorridorX", Floor(kCorridorFloorShaped)},
      {"DefaultBlockRoomFloorCorner", Floor(kRoomFloorEdge)},
      {"DefaultBlockRoomFloorBorder", Floor(kRoomFloorEdge)},
      {"DefaultBlockCorridorWallO", Block(kCorridorWall)},
      {"DefaultBlockCorridorWallU", Block(kCorridorWall)},
      {"DefaultBlockCorridorWallI", Block(kCorridorWall)},
      {"DefaultBlockCorridorWallL", Block(kCorridorWall)},
      {"DefaultBlockCorridorWallT", Block(kCorridorWall)},
      {"DefaultBlockCorridorWallX", Block(kCorridorWall)},
      {"DefaultBlockRoomWallO", Block(kRoomWall)},
      {"DefaultBlockRoomWallU", Block(kRoomWall)},
      {"DefaultBlockRoomWallI", Block(kRoomWall)},
      {"DefaultBlockRoomWallL", Block(kRoomWall)},
      {"DefaultBlockRoomWallT", Block(kRoomWall)},
      {"DefaultBlockRoomWallX", Block(kRoomWall)},
      {"DefaultBlockPerimeterWall", Block(kPerimeter)},
      {"DefaultBlockPerimeterColumn", Block(kPerimeter)},
      {"DefaultBlockDoor", Door(kDoor, kTileSize)},
      {"DefaultBlockRoomDoor", Door(kRoomDoor, kTileSize)},
      {"DefaultBlockDoorColumn", Block(kDoorColumn)},
      {"DefaultBlockRock", Block(kRock)},
      {"DefaultBlockLadder1", Ladder(kLadder)},
      {"DefaultBlockLadder2", Stairs(kStairs)},
  };
  for (const Asset& asset : assets) RegisterIfMissing(kTiles3DFolder, asset);
}

// These assets belong to no interpreter's folder, so their constants already hold whole paths,
// which are passed in the folder position.
void RegisterShared() {
  // The builder ignores the name it is handed and names the template itself, because the name
  // cannot come from the asset entry here. The other two entries do the same.
  RegisterIfMissing(kDefaultEntrancePath, {"", [](const std::string&) {
                                             return default_assets::MakeMarker("DefaultEntrance", kEntrance);
                                           }});
  RegisterIfMissing(kDefaultExitPath, {"", [](const std::string&) {
                                         return default_assets::MakeMarker("DefaultExit", kExit);
                                       }});
  RegisterIfMissing(kDefaultPlayer2DPath, {"", [](const std::string&) {
                                             return default_assets::MakePlayer2D("Player2D", kPlayer);
                                           }});
}

}  // namespace

// The three sets use separate paths and do not depend on each other, so their order is free.
void RegisterDefaultAssets() {
  RegisterStandardMap();
  RegisterTiles3D();
  RegisterShared();
  // One call at start-up covers the flat and section renderers too. Only the first call registers
  // them: a 2D asset that was unregistered afterwards stays missing, as those renderers expect.
  EnsureDefault2DAssets();
}

}  // namespace DungeonGenerator
