#include "physical/meshes_3d_physical_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "physical/meshes_3d_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::DrawsTakenBy;
using testing::ExpectNear;
using testing::MakeStoreys;
using testing::Record;

// Tile 2, wall height 3, storey gap 1: storeys are 4 apart. Every kind the tests build has a
// one-record list.
class Meshes3DPhysicalMapTest
    : public testing::ScriptedRendererTest<Meshes3DPhysicalMapSettings, Meshes3DPhysicalMap> {
 protected:
  Meshes3DPhysicalMapTest() {
    settings.tileSize = 2;
    settings.wallHeight = 3;
    settings.storeySeparationHeight = 1;
    for (auto* list : {&settings.corridorFloorVariations, &settings.corridorWallIVariations,
                       &settings.roomCeilingVariations, &settings.corridorCeilingVariations,
                       &settings.roomDoorVariations, &settings.doorVariations, &settings.rockVariations}) {
      *list = std::vector<TemplateChoice>{Record(piece)};
    }
    map.Initialise(MakeStoreys(3), nullptr, interpreter);
    map.settings = &settings;
    map.carrier = carrier;
    map.sceneBuilder = MakePieceSceneBuilder(map);
    map.BuildRootObjects();
  }

  // Needs a template for the type: without one CreateObject files nothing, and back() on an empty
  // list is undefined. The storey in at also picks the virtual map, so it must be 0, 1 or 2.
  engine::GameObject& Build(CellType type, DirectionType orientation, MetricLocation at = {0, 0, 0}) {
    map.CreateObject(*map.virtualMaps[static_cast<std::size_t>(at.storey)], at, type, orientation);
    return *map.objectLists->Get(type).back();
  }

  std::shared_ptr<engine::ObjectTemplate> piece = BoxTemplate("Piece", {1, 1, 1});
  Meshes3DPhysicalMap map;
};

TEST_F(Meshes3DPhysicalMapTest, APieceStandsOnTheScaledGridAndIsNamedAfterItsType) {
  // x is 1.5 * 2 = 3, the second coordinate becomes depth, 4 * 2 = 8, and storey 2 lies at height
  // 2 * 4 = 8.
  engine::GameObject& tile = Build(CellType::CorridorFloor, DirectionType::None, {1.5f, 4, 2});
  ExpectNear(tile.transform().position(), {3, 8, 8});
  EXPECT_EQ(tile.name(), "CorridorFloor");
}

TEST_F(Meshes3DPhysicalMapTest, OrientationTurnsThePieceAboutTheVerticalAxis) {
  // East is the unturned pose, shared by None; the other directions are quarter turns away from
  // it.
  const struct {
    DirectionType orientation;
    engine::Vector3 euler;
  } cases[] = {{DirectionType::North, {0, 270, 0}},
               {DirectionType::South, {0, 90, 0}},
               {DirectionType::West, {0, 180, 0}},
               {DirectionType::East, {0, 0, 0}},
               {DirectionType::None, {0, 0, 0}}};
  for (const auto& c : cases) {
    engine::GameObject& wall = Build(CellType::CorridorWallI, c.orientation);
    ExpectNear(wall.transform().localEulerAngles(), c.euler);
  }
}

TEST_F(Meshes3DPhysicalMapTest, CeilingsRiseByTheWallHeightAndAreTurnedOverKeepingTheirYaw) {
  engine::GameObject& room = Build(CellType::RoomCeiling, DirectionType::East);
  ExpectNear(room.transform().position(), {0, 3, 0});
  ExpectNear(room.transform().localEulerAngles(), {180, 0, 0});

  engine::GameObject& corridor = Build(CellType::CorridorCeiling, DirectionType::North, {1, 0.5f, 1});
  // Storey 1 starts at height 4 and its ceiling lies 3 above that, so y is 7. The half turn about
  // x leaves the yaw of 270 as it was.
  ExpectNear(corridor.transform().position(), {2, 4 + 3, 1});
  ExpectNear(corridor.transform().localEulerAngles(), {180, 270, 0});
  // Turned over: the piece's up now points down.
  ExpectNear(corridor.transform().up(), {0, -1, 0});
}

TEST_F(Meshes3DPhysicalMapTest, DoorsAreDynamicInTheirStoreysZoneAndRockIsStatic) {
  engine::GameObject& roomDoor = Build(CellType::RoomDoor, DirectionType::North, {0.5f, 1, 2});
  EXPECT_EQ(roomDoor.transform().parent(), &map.dynamicMapGo->transform());
  EXPECT_FALSE(roomDoor.isStatic());
  // Zones are indexed by storey, so a piece built on storey 2 is filed in zones[2].
  ASSERT_EQ(map.zones[2]->GetObjects().size(), 1u);
  EXPECT_EQ(map.zones[2]->GetObjects()[0].get(), &roomDoor);

  engine::GameObject& door = Build(CellType::Door, DirectionType::East, {0.5f, 1, 1});
  EXPECT_EQ(door.transform().parent(), &map.dynamicMapGo->transform());

  engine::GameObject& rock = Build(CellType::Rock, DirectionType::None, {1, 1, 0});
  EXPECT_EQ(rock.transform().parent(), &map.staticMapGo->transform());
  EXPECT_TRUE(rock.isStatic());
  // Static pieces are filed in a zone as well, not just doors.
  EXPECT_EQ(map.zones[0]->GetObjects().size(), 1u);

  engine::GameObject& ceiling = Build(CellType::RoomCeiling, DirectionType::None);
  EXPECT_TRUE(ceiling.isStatic());
}

TEST_F(Meshes3DPhysicalMapTest, OnlyDoorAndRoomDoorAreDynamicCells) {
  // Walks the whole enum, so a type added later must either be static or be named here.
  for (std::int32_t type = 0; type < kCellTypeCount; ++type) {
    const auto cellType = static_cast<CellType>(type);
    EXPECT_EQ(map.GetIsDynamicCell(cellType), cellType == CellType::Door || cellType == CellType::RoomDoor)
        << CellTypeName(cellType);
  }
}

TEST_F(Meshes3DPhysicalMapTest, APieceWithoutTemplateIsSkippedWithOneWarningPerType) {
  settings.roomFloorVariations = std::vector<TemplateChoice>{TemplateChoice{}};
  engine::LogCapture log;
  int draws = 0;
  // CreateObject is called directly because Build would take back() of an empty list. Each of the
  // three attempts still takes its draw, while the warning appears once.
  draws = DrawsTakenBy([&] {
    for (int i = 0; i < 3; ++i)
      map.CreateObject(*map.virtualMaps[0], {1, 1, 0}, CellType::RoomFloor, DirectionType::None);
  });
  EXPECT_EQ(draws, 3);
  EXPECT_TRUE(map.objectLists->Get(CellType::RoomFloor).empty());
  EXPECT_TRUE(map.staticMapTr->children().empty());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
  EXPECT_NE(log.Entries()[0].text.find("RoomFloor"), std::string::npos);
}

TEST_F(Meshes3DPhysicalMapTest, StartAndEndLieOnTheLowestAndHighestStoreyScaledForThePlane) {
  // Start (1, 1) and end (5, 3) on three storeys: interpreter positions (0.5, 0, 0.5) and (2.5, 2, 1.5).
  const struct {
    MapPlaneOrientation plane;
    engine::Vector3 start;
    engine::Vector3 end;
  } cases[] = {{MapPlaneOrientation::XZ, {1, 0, 1}, {5, 8, 3}},
               {MapPlaneOrientation::XY, {1, 1, 0}, {5, 3, 8}},
               {MapPlaneOrientation::YZ, {0, -1, 1}, {8, -5, 3}}};
  // Scaled by tile 2 and storey height 4, the end is (5, 8, 3). XY swaps the last two values to
  // (5, 3, 8), and YZ gives (y, -x, z) = (8, -5, 3).
  for (const auto& c : cases) {
    settings.mapPlaneOrientation = c.plane;
    ExpectNear(map.GetStartPosition(), c.start);
    ExpectNear(map.GetEndPosition(), c.end);
  }
}

TEST_F(Meshes3DPhysicalMapTest, OnTheHorizontalPlaneAPieceStandsWhereItsCellsRealPositionIs) {
  // Cell coordinates are halved to interpreter units, so (5, 3) becomes (2.5, 1.5); both ways must
  // lead to (5, 4, 3).
  engine::GameObject& tile = Build(CellType::CorridorFloor, DirectionType::None, {2.5f, 1.5f, 1});
  ExpectNear(tile.transform().position(), map.GetRealWorldPosition({5, 3}, 1));
}

}  // namespace
}  // namespace DungeonGenerator
