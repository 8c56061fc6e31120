// End to end through the real stages that `korvane generate` runs (digging, standard
// interpreter, mesh-block renderer with its built-in assets) in a running headless scene: the
// runtime generator builds on start, a body walking into the exit trigger regenerates, and the
// old dungeon goes without leaving anything behind (the sanitizers watch the clean-up).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/digging_virtual_map_generator_behaviour.h"
#include "components/generator_behaviour.h"
#include "components/meshes_3d_physical_map_behaviour.h"
#include "components/runtime_generator_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "engine/collider.h"
#include "engine/headless/headless_app.h"
#include "engine/kinematic_body.h"
#include "engine/physics_world.h"
#include "physical/default_assets.h"
#include "physical/physical_map.h"

namespace DungeonGenerator {
namespace {

std::vector<engine::GameObject*> Named(engine::Scene& scene, const std::string& name) {
  std::vector<engine::GameObject*> found;
  for (engine::GameObject* o : scene.AllObjects())
    if (o->name() == name) found.push_back(o);
  return found;
}

TEST(RealDungeonRegenerationTest, ExitTriggerRegeneratesTheWholeDungeon) {
  RegisterDefaultAssets();
  engine::HeadlessApp app;
  engine::PhysicsWorld physics(app.engine());
  engine::GameObject& dungeon = app.scene().CreateObject("Dungeon");
  auto& driver = dungeon.AddComponent<GeneratorBehaviour>();
  driver.MapWidth = 6;
  driver.MapHeight = 5;
  driver.numberOfStoreys = 2;
  driver.multiStorey = true;
  driver.mapDimensionsType = MapDimensionsType::THREE_DEE;
  // The same seed rebuilds the same dungeon, so the scene must hold exactly as many objects after.
  driver.useSeed = true;
  driver.seed = 99;
  auto& digging = dungeon.AddComponent<DiggingVirtualMapGeneratorBehaviour>();
  digging.createStartAndEnd = true;
  digging.createRooms = true;
  dungeon.AddComponent<StandardMapInterpreterBehaviour>().drawDoors = true;
  auto& meshes = dungeon.AddComponent<Meshes3DPhysicalMapBehaviour>();
  meshes.createEntranceAndExit = true;
  meshes.enabledBatching = true;
  dungeon.AddComponent<RuntimeGeneratorBehaviour>();

  engine::GameObject& walker = app.scene().CreateObject("Walker");
  walker.transform().SetPosition({-1000, -1000, -1000});
  walker.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
  walker.AddComponent<engine::KinematicBody>();

  app.Step();
  ASSERT_TRUE(driver.HasGeneratedDungeon());
  ASSERT_EQ(Named(app.scene(), "ExitTrigger").size(), 1u);
  EXPECT_EQ(Named(app.scene(), "Exit").size(), 1u);
  engine::Ref<engine::GameObject> firstRoot = driver.rootMapGo;
  engine::Ref<engine::GameObject> firstTrigger = Named(app.scene(), "ExitTrigger")[0];
  const std::size_t objectsOfOneDungeon = app.scene().ObjectCount();

  walker.transform().SetPosition(driver.GetPhysicalMap()->GetEndPosition());
  app.Step();
  walker.transform().SetPosition({-1000, -1000, -1000});
  app.Step();

  EXPECT_FALSE(firstRoot);
  EXPECT_FALSE(firstTrigger);
  EXPECT_TRUE(driver.HasGeneratedDungeon());
  EXPECT_EQ(Named(app.scene(), "ExitTrigger").size(), 1u);
  EXPECT_EQ(Named(app.scene(), "Map").size(), 1u);
  EXPECT_EQ(Named(app.scene(), "Exit").size(), 1u);
  EXPECT_EQ(app.scene().ObjectCount(), objectsOfOneDungeon);
}

}  // namespace
}  // namespace DungeonGenerator
