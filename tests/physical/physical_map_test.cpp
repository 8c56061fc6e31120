#include "physical/physical_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene.h"
#include "model/errors.h"
#include "physical/meshes_3d_physical_map.h"
#include "physical/meshes_3d_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::MakeStoreys;
using testing::ScriptedInterpreter;

class PhysicalMapTest : public ::testing::Test {
 protected:
  // One storey whose interpreter places a single corridor floor, with a floor template to place.
  void PrepareOneCorridorFloor() {
    maps = MakeStoreys(1);
    interpreter = std::make_shared<ScriptedInterpreter>();
    settings.corridorFloorVariations = std::vector<TemplateChoice>{TemplateChoice{}};
    settings.corridorFloorVariations->front().choice = BoxTemplate("Floor", {2, 0.2f, 2});
    interpreter->pieces = {{{1, 1}, 0, CellType::CorridorFloor, DirectionType::None}};
    map.Initialise(maps, nullptr, interpreter);
    map.settings = &settings;
    map.carrier = carrier;
  }

  // Stops short of Generate, so the interpreter is stored but not run and the lists start empty.
  // BuildRootObjects comes last because it needs the carrier and provides the static and dynamic
  // roots that AddToMapObject uses as parents.
  void Prepare(int storeys) {
    maps = MakeStoreys(storeys);
    interpreter = std::make_shared<ScriptedInterpreter>();
    map.Initialise(maps, nullptr, interpreter);
    map.settings = &settings;
    map.carrier = carrier;
    map.BuildRootObjects();
  }

  engine::Scene scene;
  engine::GameObject& carrier = scene.CreateObject("Dungeon");
  Meshes3DPhysicalMapSettings settings;
  std::vector<std::shared_ptr<VirtualMap>> maps;
  std::shared_ptr<ScriptedInterpreter> interpreter;
  // Declared after the scene and settings it refers to, so it is destroyed before them.
  Meshes3DPhysicalMap map;
};

TEST_F(PhysicalMapTest, InitialiseGivesEveryCellTypeAnEmptyListInAscendingOrder) {
  Prepare(1);
  // One key per cell type, with key i equal to the type of value i. This ascending order is what
  // grouped object listings depend on.
  ASSERT_EQ(map.objectLists->keys.size(), static_cast<std::size_t>(kCellTypeCount));
  for (std::int32_t i = 0; i < kCellTypeCount; ++i) {
    EXPECT_EQ(map.objectLists->keys[static_cast<std::size_t>(i)], static_cast<CellType>(i));
    EXPECT_TRUE(map.objectLists->Get(static_cast<CellType>(i)).empty());
  }
  EXPECT_EQ(map.virtualMaps, maps);
  EXPECT_EQ(map.interpreter, interpreter);
}

TEST_F(PhysicalMapTest, OneZonePerStoreyAndStartAndEndComeFromTheLowestAndHighestStorey) {
  Prepare(1);
  EXPECT_EQ(map.zones.size(), 1u);
  EXPECT_EQ(map.GetStartLocation(), CellLocation(1, 1));
  EXPECT_EQ(map.GetEndLocation(), CellLocation(5, 3));

  Meshes3DPhysicalMap three;
  auto storeys = MakeStoreys(3);
  storeys[0]->start = {3, 3};
  storeys[2]->end = {1, 5};
  // A decoy: the end must come from storey 2, so this value on storey 0 has to be ignored.
  // Likewise storey 2 keeps the helper's start of (1, 1), which would show up if the start were
  // taken from the wrong storey.
  storeys[0]->end = {9, 9};
  three.Initialise(storeys, nullptr, interpreter);
  EXPECT_EQ(three.zones.size(), 3u);
  EXPECT_EQ(three.GetStartLocation(), CellLocation(3, 3));
  EXPECT_EQ(three.GetEndLocation(), CellLocation(1, 5));
}

// With no storeys there is no first or last map to read, so both queries return the INVALID
// marker. Initialise also has to accept a null interpreter.
TEST_F(PhysicalMapTest, WithoutStoreysStartAndEndAreInvalidInsteadOfAFault) {
  Meshes3DPhysicalMap empty;
  empty.Initialise({}, nullptr, nullptr);
  EXPECT_TRUE(empty.zones.empty());
  EXPECT_EQ(empty.GetStartLocation(), CellLocation::INVALID);
  EXPECT_EQ(empty.GetEndLocation(), CellLocation::INVALID);
}

// Builds a chain of three objects to show that marking goes one level deep: piece and child become
// static, the grandchild does not. Filing in zone 1 of two must leave zone 0 empty.
TEST_F(PhysicalMapTest, AStaticPieceIsMarkedWithItsDirectChildrenOnlyAndFiledByTypeAndZone) {
  Prepare(2);
  engine::GameObject& piece = scene.CreateObject("Piece");
  engine::GameObject& child = scene.CreateObject("Child");
  engine::GameObject& grandchild = scene.CreateObject("Grandchild");
  child.transform().SetParent(&piece.transform());
  grandchild.transform().SetParent(&child.transform());

  map.AddToMapObject(CellType::Rock, piece, false, 1);

  EXPECT_EQ(piece.transform().parent(), &map.staticMapGo->transform());
  EXPECT_TRUE(piece.isStatic());
  EXPECT_TRUE(child.isStatic());
  EXPECT_FALSE(grandchild.isStatic());
  ASSERT_EQ(map.objectLists->Get(CellType::Rock).size(), 1u);
  EXPECT_EQ(map.objectLists->Get(CellType::Rock)[0].get(), &piece);
  EXPECT_TRUE(map.zones[0]->GetObjects().empty());
  ASSERT_EQ(map.zones[1]->GetObjects().size(), 1u);
  EXPECT_EQ(map.zones[1]->GetObjects()[0].get(), &piece);
}

// The dynamic flag changes the parent and leaves both the piece and its child unmarked, but the
// piece is still filed by type and zone like a static one.
TEST_F(PhysicalMapTest, ADynamicPieceGoesUnderDynamicMapUnmarked) {
  Prepare(1);
  engine::GameObject& door = scene.CreateObject("Door");
  engine::GameObject& leaf = scene.CreateObject("Leaf");
  leaf.transform().SetParent(&door.transform());
  map.AddToMapObject(CellType::Door, door, true, 0);
  EXPECT_EQ(door.transform().parent(), &map.dynamicMapGo->transform());
  EXPECT_FALSE(door.isStatic());
  EXPECT_FALSE(leaf.isStatic());
  EXPECT_EQ(map.objectLists->Get(CellType::Door).size(), 1u);
  EXPECT_EQ(map.zones[0]->GetObjects().size(), 1u);
}

TEST_F(PhysicalMapTest, TheShortFormFilesAStaticPieceInZoneZero) {
  // Two storeys, so that landing in zone 0 is a choice and not the only possibility.
  Prepare(2);
  engine::GameObject& tile = scene.CreateObject("Tile");
  map.AddToMapObject(CellType::CorridorFloor, tile);
  EXPECT_TRUE(tile.isStatic());
  EXPECT_EQ(tile.transform().parent(), &map.staticMapGo->transform());
  EXPECT_EQ(map.zones[0]->GetObjects().size(), 1u);
}

// With two storeys the valid zones are 0 and 1, so 2 is the first index past the end; -1 covers
// the other side.
TEST_F(PhysicalMapTest, AZoneBeyondTheStoreysIsAnOutOfRangeError) {
  Prepare(2);
  engine::GameObject& tile = scene.CreateObject("Tile");
  EXPECT_THROW(map.AddToMapObject(CellType::Rock, tile, false, 2), OutOfRangeError);
  EXPECT_THROW(map.AddToMapObject(CellType::Rock, tile, false, -1), OutOfRangeError);
}

TEST_F(PhysicalMapTest, GenerateBuildsRootsThenInitialisesReadsAndBuildsThroughTheInterpreter) {
  PrepareOneCorridorFloor();
  map.sceneBuilder = MakePieceSceneBuilder(map);
  map.Generate();
  EXPECT_EQ(interpreter->journal, (std::vector<std::string>{"Initialise", "ReadMaps", "BuildMaps"}));
  EXPECT_EQ(interpreter->initialisedWith, &map);
  ASSERT_TRUE(map.rootMapGo);
  EXPECT_EQ(map.objectLists->Get(CellType::CorridorFloor).size(), 1u);
}

TEST_F(PhysicalMapTest, WithoutASinkOrASceneBuilderAPieceIsPlacedButBuildsNoObject) {
  PrepareOneCorridorFloor();
  const std::size_t objectsBefore = scene.ObjectCount();
  map.Generate();
  ASSERT_TRUE(map.rootMapGo);
  EXPECT_TRUE(map.objectLists->Get(CellType::CorridorFloor).empty());
  // Only the three roots are new.
  EXPECT_EQ(scene.ObjectCount(), objectsBefore + 3);
}

TEST_F(PhysicalMapTest, GenerateWithoutInterpreterBuildsOnlyTheRootsAndReportsIt) {
  // The null interpreter is accepted here and matters only once Generate runs, which still builds
  // the roots and then logs an error instead of failing.
  map.Initialise(MakeStoreys(1), nullptr, nullptr);
  map.settings = &settings;
  map.carrier = carrier;
  engine::LogCapture log;
  map.Generate();
  EXPECT_TRUE(map.rootMapGo);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no interpreter"));
}

}  // namespace
}  // namespace DungeonGenerator
