/*
 * Generates a two-storey dungeon from four scripted pieces and checks how the debugger selects
 * pieces by category or storey, repaints them and restores them. The fixture stores the map in the
 * driver, and the debugger reads it from there, so resetting the driver's map is how the tests
 * reach the no-map cases. The repaint switch is static and shared by all debuggers. The last test
 * uses the same map for two components that log map and room dimensions.
 */
#include "components/generator_debugger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/generator_behaviour.h"
#include "components/map_queries_test_get_map_dimensions.h"
#include "components/map_queries_test_get_room_dimensions.h"
#include "components/template_sections_physical_map_behaviour.h"
#include "engine/log.h"
#include "engine/mesh_components.h"
#include "engine/scene.h"
#include "model/errors.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::MakeStoreys;
using testing::Metric;
using testing::One;
using testing::ScriptedInterpreter;

// A door template whose leaf is a child with its own renderer, sharing the door's material.
std::shared_ptr<engine::ObjectTemplate> DoorTemplate(const std::shared_ptr<engine::Material>& material) {
  // Each door built from this template carries two renderers, its own and the leaf's, both on the
  // same material object, so tests can tell whether a repaint also reaches children.
  auto t = BoxTemplate("Door", {1, 2, 0.1f});
  t->root().GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  engine::GameObject& leaf = t->CreateChild(t->root(), "Leaf");
  leaf.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Box({0.9f, 1.9f, 0.05f});
  leaf.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return t;
}

class GeneratorDebuggerTest : public ::testing::Test {
 protected:
  GeneratorDebuggerTest() {
    doorMaterial->name = "Wood";
    doorMaterial->color = {120, 80, 40, 255};
    behaviour.manualTileSizes = true;
    behaviour.tileSize = 2;
    behaviour.doorVariations = One(DoorTemplate(doorMaterial));
    behaviour.roomDoorVariations = One(DoorTemplate(doorMaterial));
    behaviour.sectionIVariations = One(BoxTemplate("Floor", {2, 0.1f, 2}));
    // This template gets no mesh or renderer, which gives the tests a piece that cannot be
    // repainted.
    behaviour.rockVariations = One(engine::ObjectTemplate::Create("BareRock"));
    // The second value is the storey. Storey 0 gets the door, the corridor floor and the rock, and
    // storey 1 gets only the room door. Door and RoomDoor both count as Doors, so that category
    // has two pieces.
    interpreter->pieces = {{Metric(1, 0), 0, CellType::Door, DirectionType::North},
                           {Metric(2, 0), 1, CellType::RoomDoor, DirectionType::North},
                           {Metric(0, 0), 0, CellType::CorridorFloorI, DirectionType::North},
                           {Metric(3, 0), 0, CellType::Rock, DirectionType::North}};
    // The variations and the scripted pieces must be in place before this call, since the map is
    // built from them here.
    driver.physicalMap = behaviour.Generate(MakeStoreys(2), &driver, interpreter);
    debugger.generator = &driver;
  }
  // The switch outlives the fixture, so a test that turned it on would otherwise change the
  // starting state of the next one.
  ~GeneratorDebuggerTest() override { GeneratorDebugger::OVERRIDE_MATERIALS = false; }

  // Every material on the door pieces and their leaves.
  std::vector<std::shared_ptr<engine::Material>> DoorMaterials() {
    std::vector<std::shared_ptr<engine::Material>> found;
    // With two doors of two renderers each, this yields four entries, in the same order on each
    // call while the map is unchanged, so results can be compared as whole lists.
    for (const auto& door : driver.physicalMap->GetObjectsOfType(SelectionObjectType::Doors)) {
      for (auto* renderer : door->GetComponentsInChildren<engine::MeshRenderer>()) {
        found.push_back(renderer->sharedMaterial());
      }
    }
    return found;
  }

  // Members are initialised in declaration order: carrier needs scene, and driver and behaviour
  // need carrier. Moving one above what it uses would read an object that does not exist yet.
  engine::Scene scene;
  engine::GameObject& carrier = scene.CreateObject("Dungeon");
  GeneratorBehaviour& driver = carrier.AddComponent<GeneratorBehaviour>();
  TemplateSectionsPhysicalMapBehaviour& behaviour =
      carrier.AddComponent<TemplateSectionsPhysicalMapBehaviour>();
  std::shared_ptr<ScriptedInterpreter> interpreter = std::make_shared<ScriptedInterpreter>();
  std::shared_ptr<engine::Material> doorMaterial = std::make_shared<engine::Material>();
  GeneratorDebugger debugger;
};

TEST_F(GeneratorDebuggerTest, SelectingTwiceRepaintsOnceAndClearRestoresLeavingANullEntry) {
  GeneratorDebugger::OVERRIDE_MATERIALS = true;
  const auto first = debugger.SelectObjects(SelectionObjectType::Doors);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), 2u);
  const auto painted = DoorMaterials();
  ASSERT_EQ(painted.size(), 4u);
  for (const auto& material : painted) {
    // Comparing pointers shows that one debug material is shared by all four renderers, not one
    // made for each.
    EXPECT_EQ(material, painted[0]);
    EXPECT_EQ(material->name, "Debug Material");
    EXPECT_EQ(material->color, (engine::Color32{0, 0, 255, 255}));
  }
  EXPECT_EQ(debugger.originalMaterials.at(SelectionObjectType::Doors), doorMaterial);
  // The template's material is copied, not changed.
  EXPECT_EQ(doorMaterial->name, "Wood");

  // The second selection must not save the debug material as the original, or Clear would restore
  // blue instead of wood.
  debugger.SelectObjects(SelectionObjectType::Doors);
  EXPECT_EQ(DoorMaterials(), painted);
  EXPECT_EQ(debugger.originalMaterials.at(SelectionObjectType::Doors), doorMaterial);

  debugger.Clear();
  for (const auto& material : DoorMaterials()) EXPECT_EQ(material, doorMaterial);
  // Clearing keeps the key and nulls its value, so finding the category in the map does not mean
  // that a material is saved for it.
  ASSERT_TRUE(debugger.originalMaterials.count(SelectionObjectType::Doors));
  EXPECT_EQ(debugger.originalMaterials.at(SelectionObjectType::Doors), nullptr);
}

TEST_F(GeneratorDebuggerTest, WithoutOverridingSelectionChangesNoMaterialAndClearingDoesNothing) {
  const auto selected = debugger.SelectObjects(SelectionObjectType::Doors);
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->size(), 2u);
  for (const auto& material : DoorMaterials()) EXPECT_EQ(material, doorMaterial);
  EXPECT_TRUE(debugger.originalMaterials.empty());

  // A saved material is planted by hand while the switch is off. If ClearList ignored the switch,
  // the doors would take on this material and the entry would become null.
  debugger.originalMaterials[SelectionObjectType::Doors] = std::make_shared<engine::Material>();
  debugger.ClearList(driver.physicalMap.get(), SelectionObjectType::Doors);
  for (const auto& material : DoorMaterials()) EXPECT_EQ(material, doorMaterial);
  EXPECT_NE(debugger.originalMaterials.at(SelectionObjectType::Doors), nullptr);
}

TEST_F(GeneratorDebuggerTest, APieceWithoutARendererFirstLeavesTheCategoryPlain) {
  GeneratorDebugger::OVERRIDE_MATERIALS = true;
  const auto rocks = debugger.SelectObjects(SelectionObjectType::Rocks);
  ASSERT_TRUE(rocks);
  EXPECT_EQ(rocks->size(), 1u);
  // The rock is still returned as selected, but with no renderer there is no original material to
  // save, so no entry is made.
  EXPECT_FALSE(debugger.originalMaterials.count(SelectionObjectType::Rocks));
}

TEST_F(GeneratorDebuggerTest, MissingMapsAndEmptySelectionsAreReported) {
  engine::LogCapture log;
  EXPECT_FALSE(debugger.SelectInternal(nullptr, SelectionObjectType::Doors));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "NO PHYSICAL MAP!"));
  // Emptying the capture makes the next check depend on the following call alone.
  log.Clear();
  const auto ladders = debugger.SelectObjects(SelectionObjectType::Ladders);
  // A missing map gives no result at all, while a category without pieces gives a result holding
  // an empty list. Callers can tell the two apart.
  ASSERT_TRUE(ladders);
  EXPECT_TRUE(ladders->empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "NO ITEMS!"));

  log.Clear();
  // The list is returned by reference, so this empties storey 1 inside the map itself.
  driver.physicalMap->GetObjectsOfZone(1).clear();
  const auto upper = debugger.SelectObjectsByZone(1);
  ASSERT_TRUE(upper);
  EXPECT_TRUE(upper->empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "NO ITEMS!"));
  EXPECT_EQ(debugger.SelectObjectsByZone(0)->size(), 3u);
  // Two storeys make 0 and 1 the valid indexes. The first one past them throws instead of being
  // reported as empty.
  EXPECT_THROW(debugger.SelectObjectsByZone(2), OutOfRangeError);

  driver.physicalMap.reset();
  log.Clear();
  EXPECT_FALSE(debugger.SelectObjects(SelectionObjectType::Doors));
  EXPECT_FALSE(debugger.SelectObjectsByZone(0));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "NO PHYSICAL MAP!"));
  // There is nothing to restore without a map; the test passes as long as this call returns
  // normally.
  debugger.Clear();
}

TEST_F(GeneratorDebuggerTest, TheDimensionComponentsLogTheirTextsAndNothingWithoutAMap) {
  auto& maps = driver.physicalMap->virtualMaps;
  // The room list is optional and must be created before a room can be added.
  maps[1]->rooms.emplace();
  // A room 2 wide and 1 deep at cell (3, 1) of storey 1 gives the logged line "X: 3 Y: 1 DIM X: 2
  // DIM Y: 1 STOREY: 1".
  maps[1]->rooms->push_back(std::make_shared<VirtualRoom>(2, 1, CellLocation(3, 1)));
  auto& mapLog = carrier.AddComponent<Test_GetMapDimensions>();
  auto& roomLog = carrier.AddComponent<Test_GetRoomDimensions>();
  mapLog.generator = &driver;
  roomLog.generator = &driver;

  std::string expectedMaps = "Map dimensions:";
  // The numbers come from the map's own GetMapDimensions, so this checks the wording and order of
  // the text, not the measuring.
  for (const auto& d : driver.physicalMap->GetMapDimensions()) {
    expectedMaps += "\nStorey " + std::to_string(d.storey) + " L: " + std::to_string(d.left) +
                    " R: " + std::to_string(d.right) + " B: " + std::to_string(d.bottom) +
                    " T: " + std::to_string(d.top) + " DIM X: " + std::to_string(d.width_x) +
                    " DIM Y: " + std::to_string(d.width_y);
  }
  {
    engine::LogCapture log;
    // The map component logs from Update and the room component from Start. Both are called
    // directly, in the order in which the entries are then read.
    mapLog.Update();
    roomLog.Start();
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, expectedMaps);
    EXPECT_EQ(log.Entries()[1].text, "Room dimensions:\nRoom 0 X: 3 Y: 1 DIM X: 2 DIM Y: 1 STOREY: 1");
  }
  driver.physicalMap.reset();
  engine::LogCapture log;
  mapLog.Update();
  roomLog.Start();
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace DungeonGenerator
