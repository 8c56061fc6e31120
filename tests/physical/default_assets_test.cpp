/*
 * Checks the built-in 3D templates of the standard and the block family, together with the
 * entrance, exit and player defaults. Templates are fetched by path after the fixture has
 * registered them and are then measured: mesh bounds for fit, box colliders for solidity, material
 * colour for distinctness. Sizes are compared with those Meshes3DPhysicalMapSettings measures from
 * the same family, so the tests bind proportions and not fixed numbers. Registered entries outlast
 * a test, so a replaced one must be restored.
 */
#include "physical/default_assets.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "engine/collider.h"
#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "physical/default_asset_paths.h"
#include "physical/meshes_3d_default_names.h"
#include "physical/meshes_3d_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

std::shared_ptr<engine::ObjectTemplate> Load(std::string_view folder, std::string_view name) {
  return engine::Resources::Load<engine::ObjectTemplate>(std::string(folder) + std::string(name));
}

// Follows the pointers unchecked: the template must be registered and carry a MeshFilter on its
// root, which the first test asserts for the default names.
engine::Bounds MeshBounds(const std::shared_ptr<engine::ObjectTemplate>& t) {
  return t->root().GetComponent<engine::MeshFilter>()->bounds();
}

engine::Color32 ColourOf(const std::shared_ptr<engine::ObjectTemplate>& t) {
  return t->root().GetComponent<engine::MeshRenderer>()->sharedMaterial()->color;
}

// Looks at the root only; a collider on a child would not count.
bool IsSolid(const std::shared_ptr<engine::ObjectTemplate>& t) {
  return !t->root().GetComponents<engine::BoxCollider>().empty();
}

class DefaultAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDefaultAssets(); }
};

TEST_F(DefaultAssetsTest, EveryPathTheRendererLoadsHoldsATemplateWithAMesh) {
  // Each entry carries one name for each of the two families, and each name is only valid with its
  // own folder.
  for (const Meshes3DDefaultName& entry : Meshes3DDefaultNames()) {
    for (const auto& [folder, name] : {std::pair{kStandardMapFolder, entry.standardMapName},
                                       std::pair{kTiles3DFolder, entry.tiles3DName}}) {
      const auto t = Load(folder, name);
      ASSERT_NE(t, nullptr) << folder << name;
      const auto* filter = t->root().GetComponent<engine::MeshFilter>();
      ASSERT_NE(filter, nullptr) << name;
      ASSERT_NE(filter->sharedMesh, nullptr) << name;
      EXPECT_TRUE(filter->sharedMesh->IsValid()) << name;
      EXPECT_NE(t->root().GetComponent<engine::MeshRenderer>(), nullptr) << name;
    }
  }
  // These constants are whole paths, so the folder part is left out.
  for (std::string_view path : {kDefaultEntrancePath, kDefaultExitPath, kDefaultPlayer2DPath}) {
    EXPECT_NE(Load("", path), nullptr) << path;
  }
}

TEST_F(DefaultAssetsTest, RegisteringAgainKeepsTheAssetsAndAnyReplacement) {
  const auto before = Load(kStandardMapFolder, "DefaultCorridorWall");
  const auto replacement = testing::BoxTemplate("MyFloor", {3, 0.1f, 3});
  // Takes over the path of a built-in floor: Register replaces what is there, while
  // RegisterDefaultAssets must not.
  engine::Resources::Register("Korvane_Resources/3D/StandardMap/DefaultCorridorFloor", replacement);
  RegisterDefaultAssets();
  EXPECT_EQ(Load(kStandardMapFolder, "DefaultCorridorWall"), before);
  EXPECT_EQ(Load(kStandardMapFolder, "DefaultCorridorFloor"), replacement);
  // Put the built-in one back for the other tests.
  engine::Resources::Unregister("Korvane_Resources/3D/StandardMap/DefaultCorridorFloor");
  // Only a free path is filled, so the Unregister above has to come first; otherwise the
  // replacement would stay.
  RegisterDefaultAssets();
  EXPECT_NE(Load(kStandardMapFolder, "DefaultCorridorFloor"), replacement);
}

// The measured sizes of the standard family make a closed grid: floors cover a whole step,
// walls and columns stand on the floor as tall as the measured wall, ceilings turned over at
// that height close the top, ladders reach the next storey's floor.
TEST_F(DefaultAssetsTest, StandardPiecesFitTheGridTheRendererMeasuresFromThem) {
  Meshes3DPhysicalMapSettings settings;
  // The lists come first, as MeasureSizes takes the sizes from the pieces in them.
  settings.FillDefaultLists(DefaultAssetFamily::StandardMap);
  settings.MeasureSizes();
  const float tile = settings.tileSize;
  const float height = settings.wallHeight;
  ASSERT_GT(tile, 0);
  ASSERT_GT(height, 0);

  for (std::string_view name :
       {"DefaultCorridorFloor", "DefaultRoomFloor", "DefaultCorridorI", "DefaultRoomFloorCorner"}) {
    const engine::Bounds b = MeshBounds(Load(kStandardMapFolder, name));
    EXPECT_FLOAT_EQ(b.size().x, tile) << name;
    EXPECT_FLOAT_EQ(b.size().z, tile) << name;
    // A floor's top is at y = 0 and its slab hangs below, so pieces that stand on it start at 0.
    EXPECT_FLOAT_EQ(b.max().y, 0) << name;
  }
  for (std::string_view name :
       {"DefaultCorridorWall", "DefaultRoomWall", "DefaultPerimeter", "DefaultDoor"}) {
    const engine::Bounds b = MeshBounds(Load(kStandardMapFolder, name));
    EXPECT_FLOAT_EQ(b.min().y, 0) << name;
    EXPECT_FLOAT_EQ(b.max().y, height) << name;
    // On the passage line: thin across it, centred on it.
    EXPECT_LT(b.size().x, 0.25f * tile) << name;
    EXPECT_NEAR(b.center.x, 0, 1e-5f) << name;
  }
  const float wallThickness = MeshBounds(Load(kStandardMapFolder, "DefaultCorridorWall")).size().x;
  EXPECT_FLOAT_EQ(MeshBounds(Load(kStandardMapFolder, "DefaultCorridorWall")).size().z, tile);
  // A door spans its passage between the two posts beside it.
  EXPECT_NEAR(MeshBounds(Load(kStandardMapFolder, "DefaultDoor")).size().z, tile - wallThickness, 1e-5f);
  for (std::string_view name :
       {"DefaultCorridorColumn", "DefaultRoomColumn", "DefaultDoorColumn", "DefaultCorridorColumnL"}) {
    // A column is as wide as the wall is thick in both directions, so it does not stand out from
    // the walls that meet at it.
    const engine::Bounds b = MeshBounds(Load(kStandardMapFolder, name));
    EXPECT_FLOAT_EQ(b.size().x, wallThickness) << name;
    EXPECT_FLOAT_EQ(b.size().z, wallThickness) << name;
    EXPECT_FLOAT_EQ(b.max().y, height) << name;
  }
  const engine::Bounds ceiling = MeshBounds(Load(kStandardMapFolder, "DefaultCorridorCeiling"));
  EXPECT_FLOAT_EQ(ceiling.size().x, tile);
  EXPECT_FLOAT_EQ(ceiling.size().z, tile);
  // Modelled like a floor, with its top at 0. The renderer turns the piece over and lifts it by
  // the wall height, so in the map its slab rises from the top of the wall, while the floor slab
  // of the next storey hangs down to meet it. That is why the two thicknesses must add up to the
  // separation.
  EXPECT_FLOAT_EQ(ceiling.max().y, 0);
  // Floor slab and ceiling slab together fill the gap between storeys.
  const float floorDepth = MeshBounds(Load(kStandardMapFolder, "DefaultCorridorFloor")).size().y;
  EXPECT_NEAR(floorDepth + ceiling.size().y, settings.storeySeparationHeight, 1e-5f);

  for (std::string_view name : {"DefaultLadder1", "DefaultLadder2"}) {
    const engine::Bounds b = MeshBounds(Load(kStandardMapFolder, name));
    EXPECT_FLOAT_EQ(b.min().y, 0) << name;
    // StoreyHeight is the wall height plus the separation, which is the rise from one floor to the
    // next.
    EXPECT_FLOAT_EQ(b.max().y, settings.StoreyHeight()) << name;
  }
  // Stairs rise from this tile's near edge to the far edge of the next one.
  const engine::Bounds stairs = MeshBounds(Load(kStandardMapFolder, "DefaultLadder2"));
  // The stairs are two tiles long: for a tile of 2 they would run from x = -1 to x = 3.
  EXPECT_FLOAT_EQ(stairs.min().x, -tile / 2);
  EXPECT_FLOAT_EQ(stairs.max().x, 1.5f * tile);

  const engine::Bounds rock = MeshBounds(Load(kStandardMapFolder, "DefaultRock"));
  EXPECT_FLOAT_EQ(rock.size().x, tile);
  EXPECT_FLOAT_EQ(rock.size().z, tile);
  EXPECT_FLOAT_EQ(rock.max().y, height);
}

TEST_F(DefaultAssetsTest, BlockPiecesFillAWholeTileUpToTheWallHeight) {
  Meshes3DPhysicalMapSettings settings;
  // The block family is measured from its own pieces, so its tile size need not equal that of the
  // standard family.
  settings.FillDefaultLists(DefaultAssetFamily::Tiles3D);
  settings.MeasureSizes();
  for (std::string_view name :
       {"DefaultBlockCorridorWall", "DefaultBlockRoomWallX", "DefaultBlockCorridorColumn", "DefaultBlockRock",
        "DefaultBlockPerimeterWall"}) {
    const engine::Bounds b = MeshBounds(Load(kTiles3DFolder, name));
    EXPECT_FLOAT_EQ(b.size().x, settings.tileSize) << name;
    EXPECT_FLOAT_EQ(b.size().z, settings.tileSize) << name;
    EXPECT_FLOAT_EQ(b.max().y, settings.wallHeight) << name;
  }
  EXPECT_FLOAT_EQ(MeshBounds(Load(kTiles3DFolder, "DefaultBlockDoor")).size().z, settings.tileSize);
}

// Of the two ladder pieces only DefaultLadder2, the stairs, is solid; DefaultLadder1 has no box
// collider on its root.
TEST_F(DefaultAssetsTest, SolidPiecesCarryBoxCollidersAndLaddersAndMarkersDoNot) {
  for (std::string_view name :
       {"DefaultCorridorWall", "DefaultRoomWall", "DefaultPerimeter", "DefaultCorridorColumn",
        "DefaultRoomColumnT", "DefaultDoorColumn", "DefaultRock", "DefaultDoor", "DefaultRoomDoor",
        "DefaultCorridorFloor", "DefaultRoomCeiling", "DefaultLadder2"}) {
    EXPECT_TRUE(IsSolid(Load(kStandardMapFolder, name))) << name;
  }
  for (std::string_view name : {"DefaultBlockCorridorWall", "DefaultBlockRock", "DefaultBlockDoor"}) {
    EXPECT_TRUE(IsSolid(Load(kTiles3DFolder, name))) << name;
  }
  EXPECT_FALSE(IsSolid(Load(kStandardMapFolder, "DefaultLadder1")));
  EXPECT_FALSE(IsSolid(Load("", kDefaultEntrancePath)));
  EXPECT_FALSE(IsSolid(Load("", kDefaultExitPath)));
  // A wall's collider is its mesh box, so the player meets the wall where it is drawn.
  const auto wall = Load(kStandardMapFolder, "DefaultCorridorWall");
  const auto* collider = wall->root().GetComponent<engine::BoxCollider>();
  // Both bounds are in the template's local space, so centre and extents can be compared directly.
  EXPECT_EQ(collider->LocalBounds().center, MeshBounds(wall).center);
  EXPECT_EQ(collider->LocalBounds().extents, MeshBounds(wall).extents);
}

TEST_F(DefaultAssetsTest, EachKindOfPieceHasItsOwnColour) {
  const std::string_view kinds[] = {
      "DefaultCorridorFloor", "DefaultRoomFloor",       "DefaultCorridorWall", "DefaultRoomWall",
      "DefaultPerimeter",     "DefaultCorridorColumn",  "DefaultDoor",         "DefaultRoomDoor",
      "DefaultRock",          "DefaultCorridorCeiling", "DefaultRoomCeiling",  "DefaultLadder1",
      "DefaultLadder2"};
  // A set drops repeats, so two kinds sharing a colour leave it smaller than the number of kinds.
  // The 13 names and the two markers must give 15 entries; alpha is not compared.
  std::set<std::tuple<int, int, int>> colours;
  for (std::string_view name : kinds) {
    const engine::Color32 c = ColourOf(Load(kStandardMapFolder, name));
    colours.insert({c.r, c.g, c.b});
  }
  const engine::Color32 entrance = ColourOf(Load("", kDefaultEntrancePath));
  const engine::Color32 exit = ColourOf(Load("", kDefaultExitPath));
  colours.insert({entrance.r, entrance.g, entrance.b});
  colours.insert({exit.r, exit.g, exit.b});
  EXPECT_EQ(colours.size(), std::size(kinds) + 2);
}

}  // namespace
}  // namespace DungeonGenerator
