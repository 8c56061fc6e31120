/*
 * Builds small 2D maps from hand-written cells and checks where each object lands, how it is
 * turned, which zone lists it and which parent holds it. Further tests call MeasureSizes and
 * CheckDefaults directly on the settings, without building a map. The settings object is shared by
 * the fixture and the map, so a test changes it before calling Build or measuring. An interpreter
 * component added to the carrier decides whether CheckDefaults fills the template lists.
 */
#include "physical/templates2d_physical_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/standard_map_interpreter_behaviour.h"
#include "components/tile_map_interpreter_behaviour.h"
#include "engine/collider.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "physical/default_assets_2d_paths.h"
#include "physical/interpreter_settings_kind.h"
#include "physical/templates2d_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::DrawsTakenBy;
using testing::Metric;
using testing::One;

// The 2D box is square, so the measured size is the given width on either axis.
std::shared_ptr<engine::ObjectTemplate> FlatTemplate(const std::string& name, float width) {
  auto t = engine::ObjectTemplate::Create(name);
  t->root().AddComponent<engine::BoxCollider2D>().size = {width, width};
  return t;
}

// A tile size of 1 makes map coordinates and cell coordinates equal, so most expectations can be
// read straight from the cell.
class Templates2DPhysicalMapTest
    : public testing::ScriptedRendererTest<Templates2DPhysicalMapSettings, Templates2DPhysicalMap, 3> {
 protected:
  Templates2DPhysicalMapTest() {
    settings.manualTileSizes = true;
    settings.tileSize = 1;
    settings.roomWallLVariations = One(FlatTemplate("Joint", 1));
    settings.doorVariations = One(FlatTemplate("Door", 1));
    settings.roomDoorVariations = One(FlatTemplate("RoomDoor", 1));
    // The widths 3 and 0.5 differ from each other and from the tile size 1, so a measured size
    // shows which list it came from.
    settings.corridorFloorVariations = One(FlatTemplate("Floor", 3));
    settings.corridorColumnVariations = One(FlatTemplate("Column", 0.5f));
    settings.corridorWallVariations = One(BoxTemplate("NoFlatShape", {1, 1, 1}));
  }
};

// The storey shows only in the zone number, never in the height, because all storeys of a flat map
// share one plane.
TEST_F(Templates2DPhysicalMapTest, AJointOnStoreyTwoLiesFlatAtHeightZeroButInZoneTwo) {
  const auto map = Build({{Metric(3, 5), 2, CellType::RoomWallL, DirectionType::West}});
  const auto& built = map->GetObjectsOfZone(2);
  ASSERT_EQ(built.size(), 1u);
  engine::Transform& node = built[0]->transform();
  // The object is named after its cell type, not after its template "Joint".
  EXPECT_EQ(built[0]->name(), "RoomWallL");
  EXPECT_EQ(node.parent(), map->staticMapTr.get());
  // The joint is lifted by 0.01, while a corridor floor stays at exactly 0.
  EXPECT_EQ(node.localPosition(), engine::Vector3(3, 0.01f, 5));
  EXPECT_EQ(node.localEulerAngles(), engine::Vector3(90, 0, 0));
}

// The yaw rises by 90 degrees per quarter turn from West at 0: North 90, East 180, South 270. None
// falls back to North's 90.
TEST_F(Templates2DPhysicalMapTest, NoneCountsAsNorthForTheTurn) {
  const struct {
    DirectionType orientation;
    float yaw;
  } cases[] = {{DirectionType::North, 90},
               {DirectionType::East, 180},
               {DirectionType::South, 270},
               {DirectionType::West, 0},
               {DirectionType::None, 90}};
  // Each orientation gets a map of its own, so the single floor object is at index 0 of zone 0.
  for (const auto& c : cases) {
    const auto map = Build({{Metric(1, 1), 0, CellType::CorridorFloor, c.orientation}});
    const auto& node = map->GetObjectsOfZone(0).at(0)->transform();
    EXPECT_EQ(node.localEulerAngles(), engine::Vector3(90, c.yaw, 0)) << DirectionTypeName(c.orientation);
    EXPECT_FLOAT_EQ(node.localPosition().y, 0);
  }
}

// Both cells are built into one map, so the type of the cell alone decides between the dynamic and
// the static parent.
TEST_F(Templates2DPhysicalMapTest, ADoorIsMovableAndARoomDoorIsNot) {
  const auto map = Build({{Metric(1, 1), 0, CellType::Door, DirectionType::North},
                          {Metric(2, 1), 0, CellType::RoomDoor, DirectionType::North}});
  EXPECT_EQ(map->GetObjectsOfType(CellType::Door).at(0)->transform().parent(), map->dynamicMapTr.get());
  const auto& roomDoor = map->GetObjectsOfType(CellType::RoomDoor).at(0);
  EXPECT_EQ(roomDoor->transform().parent(), map->staticMapTr.get());
  EXPECT_TRUE(roomDoor->isStatic());
}

TEST_F(Templates2DPhysicalMapTest, StartIgnoresTheStoreyAndHasNoThirdComponent) {
  settings.tileSize = 2;
  // In the XY plane the interpreter's x and z become x and y, scaled by the tile size. With tile
  // size 2, a point at x 3 and z 5 ends at (6, 10, 0).
  settings.mapPlaneOrientation = MapPlaneOrientation::XY;
  const auto map = Build({});
  const engine::Vector3 start = interpreter->GetWorldPosition(map->GetStartLocation(), 0);
  EXPECT_EQ(map->GetStartPosition(), engine::Vector3(start.x * 2, start.z * 2, 0));
  // The end is looked up on storey 2, yet its y is dropped, so the third component stays 0.
  const engine::Vector3 end = interpreter->GetWorldPosition(map->GetEndLocation(), 2);
  EXPECT_EQ(map->GetEndPosition(), engine::Vector3(end.x * 2, end.z * 2, 0));
}

TEST_F(Templates2DPhysicalMapTest, MeasuringReadsTheFlatShapeWidthsWithOneDrawEach) {
  settings.manualTileSizes = false;
  // Floor, column and wall lists take one draw each, even though each holds a single template and
  // the wall measures 0.
  EXPECT_EQ(DrawsTakenBy([&] { settings.MeasureSizes(); }), 3);
  EXPECT_FLOAT_EQ(settings.tileSize, 3);
  EXPECT_FLOAT_EQ(settings.columnSize, 0.5f);
  // A template without a 2D box shape measures 0.
  EXPECT_FLOAT_EQ(settings.wallSize, 0);
}

TEST_F(Templates2DPhysicalMapTest, ManualSizesMakeNoDrawAndStay) {
  // 7 and 2 differ from the template widths 3 and 0.5, so a measurement made by mistake would
  // show.
  settings.tileSize = 7;
  settings.columnSize = 2;
  EXPECT_EQ(DrawsTakenBy([&] { settings.MeasureSizes(); }), 0);
  EXPECT_FLOAT_EQ(settings.tileSize, 7);
  EXPECT_FLOAT_EQ(settings.columnSize, 2);
}

TEST_F(Templates2DPhysicalMapTest, DefaultListsAreFilledOnlyBesideATileMapInterpreter) {
  settings.mapPlaneOrientation = MapPlaneOrientation::YZ;
  // With no interpreter on the carrier the call still succeeds, resets the plane to XY and fills
  // the player, entrance and exit templates, but leaves the variation lists empty.
  ASSERT_TRUE(settings.CheckDefaults(InterpreterSettingsOn(carrier)));
  EXPECT_FALSE(settings.rockVariations);
  EXPECT_EQ(settings.mapPlaneOrientation, MapPlaneOrientation::XY);
  EXPECT_TRUE(settings.playerTemplate && settings.entranceTemplate && settings.exitTemplate);

  carrier.AddComponent<TileMapInterpreterBehaviour>();
  ASSERT_TRUE(settings.CheckDefaults(InterpreterSettingsOn(carrier)));
  // Some asset names differ from their list: passage columns load "DoorColumn" and inside room
  // floors load "RoomFloor".
  const struct {
    Templates2DPhysicalMapSettings::Variations Templates2DPhysicalMapSettings::*list;
    const char* name;
  } cases[] = {{&Templates2DPhysicalMapSettings::rockVariations, "Rock"},
               {&Templates2DPhysicalMapSettings::insideRoomColumnVariations, "RoomInsideColumn"},
               {&Templates2DPhysicalMapSettings::roomFloorInsideVariations, "RoomFloor"},
               {&Templates2DPhysicalMapSettings::passageColumnVariations, "DoorColumn"},
               {&Templates2DPhysicalMapSettings::roomWallOVariations, "RoomWallO"}};
  for (const auto& c : cases) {
    const auto& list = settings.*c.list;
    ASSERT_TRUE(list && list->size() == 1u) << c.name;
    EXPECT_EQ((*list)[0].choice,
              engine::Resources::Load<engine::ObjectTemplate>(std::string(kTemplates2DFolder) + c.name));
    // The comparison above would also hold for two null templates, so the template itself is
    // checked too.
    EXPECT_TRUE((*list)[0].choice) << c.name;
  }
  // The scene author's list stays as it was.
  EXPECT_EQ(settings.doorVariations->at(0).choice->name(), "Door");
}

TEST_F(Templates2DPhysicalMapTest, TheStandardInterpreterGetsNoDefaultTemplates) {
  carrier.AddComponent<StandardMapInterpreterBehaviour>();
  ASSERT_TRUE(settings.CheckDefaults(InterpreterSettingsOn(carrier)));
  EXPECT_FALSE(settings.rockVariations);
}

TEST_F(Templates2DPhysicalMapTest, TheDefaultFloorMeasuresAsTheSpriteRenderersTile) {
  carrier.AddComponent<TileMapInterpreterBehaviour>();
  // CheckDefaults keeps lists that are already set, so the fixture's three measured lists must be
  // emptied before the defaults can take their place.
  settings.corridorFloorVariations.reset();
  settings.corridorColumnVariations.reset();
  settings.corridorWallVariations.reset();
  ASSERT_TRUE(settings.CheckDefaults(InterpreterSettingsOn(carrier)));
  // The fixture switches manual sizes on, and MeasureSizes would then leave the sizes untouched.
  settings.manualTileSizes = false;
  settings.MeasureSizes();
  EXPECT_FLOAT_EQ(settings.tileSize, 4);
  EXPECT_FLOAT_EQ(settings.wallSize, 4);
}

}  // namespace
}  // namespace DungeonGenerator
