// Queries of a built map, over a section map of box pieces in a running engine (so that ray
// casts see the pieces' shapes).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/physics_world.h"
#include "engine/scene.h"
#include "model/errors.h"
#include "physical/physical_map.h"
#include "physical/template_sections_physical_map.h"
#include "physical/template_sections_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::MakeStoreys;
using testing::Metric;
using testing::One;
using testing::ScriptedInterpreter;

// The mesh from BoxTemplate stays centred on the origin, while the collider gets its own centre.
// Ray casts meet the collider, so center and size decide where a piece can be hit: the Rock's
// centre y of 1.5 and height of 3 make a box from y 0 to y 3 above the piece's position.
std::shared_ptr<engine::ObjectTemplate> SolidTemplate(const std::string& name, engine::Vector3 center,
                                                      engine::Vector3 size) {
  auto t = BoxTemplate(name, size);
  auto& shape = t->root().AddComponent<engine::BoxCollider>();
  shape.center = center;
  shape.size = size;
  return t;
}

class PhysicalMapQueriesTest : public ::testing::Test {
 protected:
  PhysicalMapQueriesTest() {
    settings.manualTileSizes = true;
    settings.tileSize = 4;
    settings.wallHeight = 3;
    settings.storeySeparationHeight = 1;
    settings.sectionIVariations = One(SolidTemplate("Floor", {0, -0.1f, 0}, {4, 0.2f, 4}));
    settings.doorVariations = One(SolidTemplate("Door", {0, 1, 0}, {4, 2, 0.2f}));
    settings.roomDoorVariations = One(SolidTemplate("RoomDoor", {0, 1, 0}, {4, 2, 0.2f}));
    settings.rockVariations = One(SolidTemplate("Rock", {0, 1.5f, 0}, {4, 3, 4}));
    interpreter->pieces = {{Metric(1, 0), 0, CellType::RoomDoor, DirectionType::North},
                           {Metric(0, 0), 0, CellType::CorridorFloorI, DirectionType::North},
                           {Metric(0, 1), 1, CellType::Door, DirectionType::North},
                           {Metric(1, 1), 0, CellType::CorridorFloorI, DirectionType::East},
                           {Metric(2, 2), 0, CellType::Rock, DirectionType::None},
                           {Metric(3, 3), 1, CellType::Door, DirectionType::North}};
    map = GenerateScenePhysicalMapOf<TemplateSectionsPhysicalMap>(&settings, carrier, MakeStoreys(2), nullptr,
                                                                  interpreter);
  }

  std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    std::vector<std::string> names;
    for (const auto& obj : objects)
      names.push_back(obj->name() + "@" + std::to_string(obj->transform().position().x));
    return names;
  }

  // Declaration order matters: world and carrier are initialised from engine, so it must come
  // before them. The map is declared last and is therefore destroyed first, while the settings it
  // was given by pointer still exist.
  engine::Engine engine;
  engine::PhysicsWorld world{engine};
  engine::GameObject& carrier = engine.scene().CreateObject("Dungeon");
  TemplateSectionsPhysicalMapSettings settings;
  std::shared_ptr<ScriptedInterpreter> interpreter = std::make_shared<ScriptedInterpreter>();
  std::shared_ptr<PhysicalMap> map;
};

// Doors come before RoomDoors although a RoomDoor was built first. Within one type the build order
// stays: the Door at x 0 was scripted before the one at x 12.
TEST_F(PhysicalMapQueriesTest, AllObjectsAreGroupedByAscendingCellTypeInBuildOrder) {
  EXPECT_EQ(Names(map->GetAllObjects()),
            (std::vector<std::string>{"Door@0.000000", "Door@12.000000", "RoomDoor@4.000000", "Rock@8.000000",
                                      "CorridorFloorI@0.000000", "CorridorFloorI@4.000000"}));
}

TEST_F(PhysicalMapQueriesTest, ACategoryListsItsCellTypesInTableOrderWithTheirPositions) {
  const auto doors = map->GetObjectsOfType(SelectionObjectType::Doors);
  EXPECT_EQ(Names(doors), (std::vector<std::string>{"Door@0.000000", "Door@12.000000", "RoomDoor@4.000000"}));
  const auto positions = map->GetPositionsOfType(SelectionObjectType::Doors);
  ASSERT_EQ(positions.size(), 3u);
  // The Door at Metric(0, 1) on storey 1 gives x 0 * 4 = 0, y 1 * (3 + 1) = 4 and z 1 * 4 = 4.
  // Positions follow the same order as the objects of the category, so index 0 is the same Door in
  // both lists.
  EXPECT_EQ(positions[0], engine::Vector3(0, 4, 4));
  EXPECT_EQ(positions[1], engine::Vector3(12, 4, 12));
  EXPECT_EQ(positions[2], engine::Vector3(4, 0, 0));
  EXPECT_TRUE(map->GetObjectsOfType(SelectionObjectType::Ladders).empty());
}

// The lookup by CellType returns a reference into the map, so an object pushed there shows up in
// later queries. Extra is first in the full list because CorridorWall precedes the types of the
// built pieces, and the Walls category reads the same stored list.
TEST_F(PhysicalMapQueriesTest, TheListOfACellTypeIsTheMapsOwn) {
  engine::GameObject& extra = engine.scene().CreateObject("Extra");
  map->GetObjectsOfType(CellType::CorridorWall).push_back(engine::Ref<engine::GameObject>(extra));
  const auto all = map->GetAllObjects();
  EXPECT_EQ(all.at(0).get(), &extra);
  EXPECT_EQ(map->GetObjectsOfType(SelectionObjectType::Walls).at(0).get(), &extra);
}

TEST_F(PhysicalMapQueriesTest, AZoneListsItsStoreysPiecesAndIsTheMapsOwn) {
  EXPECT_EQ(map->GetObjectsOfZone(0).size(), 4u);
  // Bound by reference on purpose of the check below: clearing a copy would leave the map's zone
  // filled. Names needs a vector, so the range is copied for that call.
  SceneObjectList& upper = map->GetObjectsOfZone(1);
  EXPECT_EQ(Names({upper.begin(), upper.end()}),
            (std::vector<std::string>{"Door@0.000000", "Door@12.000000"}));
  upper.clear();
  EXPECT_TRUE(map->GetObjectsOfZone(1).empty());
  // Two storeys make zones 0 and 1 valid; the first index past the end and a negative one must
  // both throw.
  EXPECT_THROW(map->GetObjectsOfZone(2), OutOfRangeError);
  EXPECT_THROW(map->GetObjectsOfZone(-1), OutOfRangeError);
}

// Destroying the single Rock leaves five of the six pieces. Lists built after that skip it, in the
// object query as well as in the position query, which would otherwise have to read the transform
// of a destroyed object.
TEST_F(PhysicalMapQueriesTest, DestroyedPiecesAreLeftOutOfNewLists) {
  engine.scene().DestroyImmediate(*map->GetObjectsOfType(CellType::Rock).at(0));
  EXPECT_EQ(map->GetAllObjects().size(), 5u);
  EXPECT_TRUE(map->GetPositionsOfType(SelectionObjectType::Rocks).empty());
}

TEST_F(PhysicalMapQueriesTest, TheObjectAtAPositionIsTheHighestShapeUnderIt) {
  const struct {
    engine::Vector3 at;
    const char* name;
  } cases[] = {{{0, 0, 0}, "CorridorFloorI"}, {{4, 0, 4}, "CorridorFloorI"}, {{8, 0, 8}, "Rock"},
               {{8, 40, 8}, "Rock"},          {{4, 0, 0}, "RoomDoor"},       {{20, 0, 20}, nullptr},
               {{8, 60, 8}, nullptr}};
  for (const auto& c : cases) {
    engine::GameObject* found = map->GetObjectAtPosition(c.at);
    if (c.name == nullptr) {
      EXPECT_EQ(found, nullptr) << c.at.x << "," << c.at.y;
    } else {
      // The assertion ends the test on null, so the name is not read through a null pointer.
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_EQ(found->name(), c.name);
    }
  }
}

TEST(PhysicalMapDimensionsTest, RoomsAreListedStoreyByStoreyAndMapsOnePerStorey) {
  engine::Scene scene;
  engine::GameObject& carrier = scene.CreateObject("Dungeon");
  TemplateSectionsPhysicalMapSettings settings;
  auto maps = MakeStoreys(3);
  maps[0]->rooms.emplace();
  maps[0]->rooms->push_back(std::make_shared<VirtualRoom>(1, 2, CellLocation(1, 1)));
  maps[0]->rooms->push_back(std::make_shared<VirtualRoom>(2, 1, CellLocation(3, 3)));
  maps[2]->rooms.emplace();
  maps[2]->rooms->push_back(std::make_shared<VirtualRoom>(3, 3, CellLocation(1, 1)));
  const auto map = GenerateScenePhysicalMapOf<TemplateSectionsPhysicalMap>(
      &settings, carrier, maps, nullptr, std::make_shared<ScriptedInterpreter>());
  const auto rooms = map->GetAllRoomDimensions();
  ASSERT_EQ(rooms.size(), 3u);
  EXPECT_EQ(rooms[0], (VirtualRoom::Dimensions{1, 1, 1, 2, 0}));
  EXPECT_EQ(rooms[1], (VirtualRoom::Dimensions{3, 2, 3, 1, 0}));
  EXPECT_EQ(rooms[2], (VirtualRoom::Dimensions{1, 3, 1, 3, 2}));
  const auto dims = map->GetMapDimensions();
  ASSERT_EQ(dims.size(), 3u);
  for (int storey = 0; storey < 3; ++storey) EXPECT_EQ(dims[storey], maps[storey]->GetMapDimensions());

  const auto roomless = GenerateScenePhysicalMapOf<TemplateSectionsPhysicalMap>(
      &settings, carrier, MakeStoreys(2), nullptr, std::make_shared<ScriptedInterpreter>());
  EXPECT_TRUE(roomless->GetAllRoomDimensions().empty());
}

}  // namespace
}  // namespace DungeonGenerator
