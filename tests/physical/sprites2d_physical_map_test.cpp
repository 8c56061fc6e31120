/*
 * Checks how the 2D sprite renderer turns scripted cells into tiles, and how its settings choose
 * sprites and fill in defaults. The fixture fills the inherited settings, a test adjusts them and
 * passes Build a list of cells, and the tiles are then read back through the map's spawned, zone
 * and type lists. Settings therefore have to be ready before Build. A second fixture derives from
 * the first and clears its choices, which leaves gaps for CheckDefaults to fill. Default assets
 * live in a shared registry, so a test that removes one has to put it back.
 */
#include "physical/sprites2d_physical_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "model/errors.h"
#include "physical/default_assets_2d.h"
#include "physical/default_assets_2d_paths.h"
#include "physical/sprites2d_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::ExpectNear;
using testing::Metric;
using testing::One;

std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

// The template carries a sprite renderer and a box collider on its root, where the tests look for
// them on a spawned tile. Lists not set here stay as the settings create them, and the test on
// missing sprites relies on that.
class Sprites2DPhysicalMapTest
    : public testing::ScriptedRendererTest<Sprites2DPhysicalMapSettings, Sprites2DPhysicalMap> {
 protected:
  Sprites2DPhysicalMapTest() {
    auto& renderer = tileTemplate->root().AddComponent<engine::SpriteRenderer>();
    renderer.sortingOrder = 0;
    tileTemplate->root().AddComponent<engine::BoxCollider2D>();
    settings.spriteTemplate = tileTemplate;
    settings.corridorWallVariations = One(wallSprite);
    settings.roomFloorVariations = One(floorSprite);
    settings.doorsHorizontalBottom = One(doorSprite);
  }

  std::shared_ptr<engine::ObjectTemplate> tileTemplate = engine::ObjectTemplate::Create("Tile");
  std::shared_ptr<engine::Sprite> wallSprite = NamedSprite("Wall");
  std::shared_ptr<engine::Sprite> floorSprite = NamedSprite("Floor");
  std::shared_ptr<engine::Sprite> doorSprite = NamedSprite("Door");
};

TEST_F(Sprites2DPhysicalMapTest, AWallOnAnUpperStoreyLiesAtHeightZeroJustAboveTheFloorsInZoneZero) {
  // With a tile size of 4, Metric(2, 3) gives x = 8 and z = 12. The cell is on storey 1, yet
  // neither height nor zone follows it: y is just the 0.01 lift that keeps a wall above floors at
  // 0.
  const auto map = Build({{Metric(2, 3), 1, CellType::CorridorWall, DirectionType::None}});
  ASSERT_EQ(map->spawnedSpriteGos.size(), 1u);
  engine::GameObject& tile = *map->spawnedSpriteGos[0];
  EXPECT_EQ(tile.name(), "CorridorWall");
  EXPECT_EQ(tile.transform().parent(), map->staticMapTr.get());
  EXPECT_TRUE(tile.isStatic());
  ExpectNear(tile.transform().localPosition(), {8, 0.01f, 12});
  EXPECT_EQ(tile.GetComponent<engine::SpriteRenderer>()->sprite, wallSprite);
  EXPECT_EQ(tile.GetComponent<engine::BoxCollider2D>()->size, engine::Vector2(4, 4));
  EXPECT_EQ(map->GetObjectsOfZone(0).size(), 1u);
  EXPECT_TRUE(map->GetObjectsOfZone(1).empty());
  EXPECT_EQ(map->GetObjectsOfType(CellType::CorridorWall).size(), 1u);
}

TEST_F(Sprites2DPhysicalMapTest, OrientationTurnsTheTileAboutTheVerticalAxis) {
  // The pitch of 90 lays the sprite flat. The yaw is 90 for North and grows by 90 per clockwise
  // step: East 180, South 270, West 360, which reads as 0. None also gives 0, so here it matches
  // West and not North.
  const struct {
    DirectionType orientation;
    engine::Vector3 euler;
  } cases[] = {{DirectionType::North, {90, 90, 0}},
               {DirectionType::East, {90, 180, 0}},
               {DirectionType::South, {90, 270, 0}},
               {DirectionType::West, {90, 0, 0}},
               {DirectionType::None, {90, 0, 0}}};
  for (const auto& c : cases) {
    const auto map = Build({{Metric(1, 1), 0, CellType::RoomFloor, c.orientation}});
    engine::Transform& node = map->spawnedSpriteGos[0]->transform();
    EXPECT_EQ(node.localEulerAngles(), c.euler) << DirectionTypeName(c.orientation);
    // A floor stays at height 0.
    EXPECT_FLOAT_EQ(node.localPosition().y, 0);
  }
}

TEST_F(Sprites2DPhysicalMapTest, AHorizontalBottomDoorIsRaisedAndMovedAQuarterTileForward) {
  const auto map = Build({{Metric(1, 1), 0, CellType::DoorHorizontalBottom, DirectionType::None}});
  engine::GameObject& tile = *map->spawnedSpriteGos[0];
  // A quarter of the tile size 4 is 1, so z goes from 4 to 5. The lift is the same 0.01 a wall
  // gets.
  ExpectNear(tile.transform().localPosition(), {4, 0.01f, 4 + 1.0f});
  EXPECT_EQ(tile.GetComponent<engine::SpriteRenderer>()->sprite, doorSprite);
}

TEST_F(Sprites2DPhysicalMapTest, TheSixTileMapKindsHaveTheirOwnLists) {
  // The two arrays are paired by index through pointers to members, so a new entry needs its
  // partner at the same place in the other array and a higher loop bound. The numbered sprite
  // names show up a type wired to the wrong list.
  Sprites2DPhysicalMapSettings::Variations Sprites2DPhysicalMapSettings::*lists[] = {
      &Sprites2DPhysicalMapSettings::fake3DCorridorWallAbove,
      &Sprites2DPhysicalMapSettings::fake3DCorridorWallFront,
      &Sprites2DPhysicalMapSettings::fake3DRoomWallAbove,
      &Sprites2DPhysicalMapSettings::fake3DRoomWallFront,
      &Sprites2DPhysicalMapSettings::doorsVertical,
      &Sprites2DPhysicalMapSettings::doorsHorizontalBottom};
  const CellType types[] = {CellType::Fake3D_Corridor_WallAbove,
                            CellType::Fake3D_Corridor_WallFront,
                            CellType::Fake3D_Room_WallAbove,
                            CellType::Fake3D_Room_WallFront,
                            CellType::DoorVertical,
                            CellType::DoorHorizontalBottom};
  for (int i = 0; i < 6; ++i) {
    settings.*lists[i] = One(NamedSprite("Kind" + std::to_string(i)));
    const auto* list = settings.GetVariations(types[i], DirectionType::None);
    ASSERT_NE(list, nullptr) << CellTypeName(types[i]);
    EXPECT_EQ((*list)[0].choice->name, "Kind" + std::to_string(i));
  }
}

TEST_F(Sprites2DPhysicalMapTest, APieceWithoutASpriteStillGetsItsTileAndOnlyATypeWithoutAListLogsTheError) {
  // Both types end up with a null sprite but differ in the log. RoomDoor has a list in the
  // settings that the fixture leaves unset, which stays quiet, while CorridorCeiling must produce
  // an error line with its type name.
  const struct {
    CellType type;
    bool errorLine;
  } cases[] = {{CellType::RoomDoor, false}, {CellType::CorridorCeiling, true}};
  for (const auto& c : cases) {
    // Captured anew in each pass, so an error line from one type can't count for the next.
    engine::LogCapture log;
    const auto map = Build({{Metric(1, 1), 0, c.type, DirectionType::None}});
    ASSERT_EQ(map->spawnedSpriteGos.size(), 1u);
    EXPECT_EQ(map->spawnedSpriteGos[0]->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, CellTypeName(c.type)), c.errorLine)
        << CellTypeName(c.type);
  }
}

TEST_F(Sprites2DPhysicalMapTest, StartAndEndArePlacedOnStoreyZeroScaledByTheTileSize) {
  settings.mapPlaneOrientation = MapPlaneOrientation::XY;
  const auto map = Build({}, 3);
  // Although the map is built with three storeys, the end is looked up on storey 0, just like the
  // start. The factor 4 is the tile size and applies to the height component too.
  const engine::Vector3 end = interpreter->GetWorldPosition(map->GetEndLocation(), 0);
  // The XY plane swaps the second and third components.
  ExpectNear(map->GetEndPosition(), engine::Vector3(end.x, end.z, end.y) * 4.0f);
  const engine::Vector3 start = interpreter->GetWorldPosition(map->GetStartLocation(), 0);
  ExpectNear(map->GetStartPosition(), engine::Vector3(start.x, start.z, start.y) * 4.0f);
}

TEST_F(Sprites2DPhysicalMapTest, ABuildAgainReusesTheTilesInCreationOrderFromAFreshPose) {
  const auto map = Build({{Metric(1, 1), 0, CellType::CorridorWall, DirectionType::None},
                          {Metric(2, 1), 0, CellType::RoomFloor, DirectionType::None}});
  // This has to be a copy: the second Generate works on the map's own list, and comparing that
  // list with itself would prove nothing.
  const std::vector<engine::Ref<engine::GameObject>> first = map->spawnedSpriteGos;
  ASSERT_TRUE(map->alreadyCreated);
  map->Generate();
  ASSERT_EQ(map->spawnedSpriteGos.size(), 2u);
  EXPECT_EQ(map->spawnedSpriteGos[0].get(), first[0].get());
  EXPECT_EQ(map->spawnedSpriteGos[1].get(), first[1].get());
  // Two runs of two cells end at 2 and not 4, so the count starts again with each Generate.
  EXPECT_EQ(map->currentIndex, 2);
  ExpectNear(first[0]->transform().localPosition(), {4, 0.01f, 4});
}

TEST_F(Sprites2DPhysicalMapTest, ABuildAgainReplacesATileThatWasDestroyed) {
  const auto map = Build({{Metric(1, 1), 0, CellType::CorridorWall, DirectionType::None}});
  // The map's list still refers to the destroyed tile, so the second Generate has to notice that
  // and create another one instead of reusing the entry.
  scene.DestroyImmediate(*map->spawnedSpriteGos[0]);
  map->Generate();
  ASSERT_TRUE(map->spawnedSpriteGos[0]);
  EXPECT_EQ(map->spawnedSpriteGos[0]->name(), "CorridorWall");
}

class Sprites2DDefaultsTest : public Sprites2DPhysicalMapTest {
 protected:
  // Runs after the base constructor, which has just set these four, and unsets them again.
  Sprites2DDefaultsTest() {
    settings.spriteTemplate.reset();
    settings.corridorWallVariations.reset();
    settings.roomFloorVariations.reset();
    settings.doorsHorizontalBottom.reset();
  }
};

TEST_F(Sprites2DDefaultsTest, DefaultsAreSpritesByNameAndThePlaneIsAlwaysXY) {
  settings.mapPlaneOrientation = MapPlaneOrientation::YZ;
  ASSERT_TRUE(settings.CheckDefaults(nullptr));
  EXPECT_EQ(settings.mapPlaneOrientation, MapPlaneOrientation::XY);
  ASSERT_TRUE(settings.spriteTemplate);
  ASSERT_TRUE(settings.playerTemplate);
  ASSERT_TRUE(settings.entranceTemplate);
  ASSERT_TRUE(settings.exitTemplate);
  ASSERT_TRUE(settings.loadedSpritesDict);
  // List and sprite names don't run in parallel: corridorWallOVariations takes the plain corridor
  // wall sprite, and passageColumnVariations the door column one.
  const struct {
    Sprites2DPhysicalMapSettings::Variations Sprites2DPhysicalMapSettings::*list;
    const char* sprite;
  } cases[] = {{&Sprites2DPhysicalMapSettings::corridorWallOVariations, "DefaultCorridorWallTexture"},
               {&Sprites2DPhysicalMapSettings::roomWallOVariations, "DefaultRoomWallTexture"},
               {&Sprites2DPhysicalMapSettings::roomFloorInsideVariations, "DefaultRoomFloorTexture"},
               {&Sprites2DPhysicalMapSettings::insideRoomColumnVariations, "DefaultRoomColumnInsideTexture"},
               {&Sprites2DPhysicalMapSettings::corridorWallXVariations, "DefaultCorridorWallXTexture"},
               {&Sprites2DPhysicalMapSettings::passageColumnVariations, "DefaultDoorColumnTexture"}};
  for (const auto& c : cases) {
    const auto& list = settings.*c.list;
    ASSERT_TRUE(list && list->size() == 1u) << c.sprite;
    ASSERT_TRUE((*list)[0].choice) << c.sprite;
    EXPECT_EQ((*list)[0].choice->name, c.sprite);
    EXPECT_EQ((*list)[0].choice, settings.loadedSpritesDict->at(c.sprite));
  }
  // These kinds have no default.
  EXPECT_FALSE(settings.roomDoorVariations);
  EXPECT_FALSE(settings.fake3DRoomWallFront);
  EXPECT_FALSE(settings.doorsVertical);
}

TEST_F(Sprites2DDefaultsTest, TheMapIsTurnedIntoTheXYPlaneAfterBuilding) {
  settings.mapPlaneOrientation = MapPlaneOrientation::XZ;
  ASSERT_TRUE(settings.CheckDefaults(nullptr));
  const auto map = Build({{Metric(1, 1), 0, CellType::CorridorWall, DirectionType::None}});
  EXPECT_EQ(map->rootMapGo->transform().localEulerAngles(), engine::Vector3(-90, 0, 0));
}

TEST_F(Sprites2DDefaultsTest, ADefaultNameThatIsNotLoadedEndsTheGeneration) {
  // The dictionary exists but is empty, so the lookup must miss, and a miss throws instead of
  // yielding a null sprite.
  settings.loadedSpritesDict.emplace();
  EXPECT_THROW(settings.GetDefault("NoSuchSprite"), OutOfRangeError);
}

TEST_F(Sprites2DDefaultsTest, WithoutATileTemplateCheckDefaultsRefusesWithItsLine) {
  EnsureDefault2DAssets();
  const auto kept = engine::Resources::Load<engine::ObjectTemplate>(kSpriteTemplate2DPath);
  engine::Resources::Unregister(kSpriteTemplate2DPath);
  engine::LogCapture log;
  // An assertion would leave the function on failure and skip the Register call below, so later
  // tests in the same process would find no template.
  EXPECT_FALSE(settings.CheckDefaults(nullptr));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "You must set a spriteTemplate in the PhysicalMap!"));
  engine::Resources::Register<engine::ObjectTemplate>(std::string(kSpriteTemplate2DPath), kept);
}

}  // namespace
}  // namespace DungeonGenerator
