/*
 * Drives the runtime generation component through a headless app: a step starts the scene, the
 * component has its driver generate, and a trigger object appears at the exit of the map. The
 * fixture shares one rig whose driver is set to a fixed seed and two storeys of 5 x 4, so a test
 * mostly has to step the app. The two tests outside the fixture build their own object, because
 * they need the driver to be missing or not yet run. Results are read from the scene by object
 * name and from captured log lines.
 */
#include "components/runtime_generator_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/regenerate_dungeon_trigger_behaviour.h"
#include "engine/collider.h"
#include "engine/headless/headless_app.h"
#include "engine/log.h"
#include "tests/generation/driver_test_fakes.h"

namespace DungeonGenerator {
namespace {

using testing::DriverRig;

std::vector<engine::GameObject*> Named(engine::Scene& scene, const std::string& name) {
  std::vector<engine::GameObject*> found;
  for (engine::GameObject* o : scene.AllObjects())
    if (o->name() == name) found.push_back(o);
  return found;
}

class RuntimeGeneratorBehaviourTest : public ::testing::Test {
 protected:
  engine::HeadlessApp app;
  DriverRig rig{app.scene()};
  RuntimeGeneratorBehaviour* runtime = nullptr;

  // Generation runs in the first Step, not here, so a test can still change the rig before it
  // steps the app, as the model error test does.
  void SetUp() override {
    rig.driver->MapWidth = 5;
    rig.driver->MapHeight = 4;
    rig.driver->numberOfStoreys = 2;
    rig.driver->useSeed = true;
    rig.driver->seed = 42;
    runtime = &rig.object->AddComponent<RuntimeGeneratorBehaviour>();
  }
};

TEST_F(RuntimeGeneratorBehaviourTest, GeneratesOnStartAndPlacesTheExitTrigger) {
  engine::LogCapture log;
  app.Step();
  ASSERT_TRUE(rig.driver->HasGeneratedDungeon());
  // The fixture does not assign the generator, so the component has to find the driver by itself.
  EXPECT_EQ(runtime->generator.get(), rig.driver);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Dungeon has been generated!"));

  const auto triggers = Named(app.scene(), "ExitTrigger");
  ASSERT_EQ(triggers.size(), 1u);
  engine::GameObject& trigger = *triggers[0];
  PhysicalMap& map = *rig.driver->GetPhysicalMap();
  EXPECT_EQ(trigger.transform().parent(), map.dynamicMapTr.get());
  const engine::Vector3 exit = map.GetEndPosition();
  EXPECT_EQ(trigger.transform().position(), exit);
  // The exit of the upper storey, at storey height 1.
  EXPECT_EQ(exit.y, 1.0f);

  auto* volume = trigger.GetComponent<engine::BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger);
  EXPECT_EQ(volume->size, engine::Vector3(5, 5, 5));
  auto* regenerate = trigger.GetComponent<RegenerateDungeonTriggerBehaviour>();
  ASSERT_NE(regenerate, nullptr);
  EXPECT_EQ(regenerate->runtimeGenerator.get(), runtime);
}

TEST_F(RuntimeGeneratorBehaviourTest, GenerateNewMapReplacesTheTrigger) {
  app.Step();
  // Held through a Ref, which tests false once its object is destroyed; a raw pointer could not be
  // asked that after GenerateNewMap.
  engine::Ref<engine::GameObject> first = Named(app.scene(), "ExitTrigger").at(0);
  runtime->GenerateNewMap();
  EXPECT_FALSE(first);
  EXPECT_EQ(Named(app.scene(), "ExitTrigger").size(), 1u);
}

TEST_F(RuntimeGeneratorBehaviourTest, ModelErrorIsLoggedAndTheGameGoesOn) {
  rig.interpreterStage->failWithModelError = true;
  engine::LogCapture log;
  app.Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "reading outside the grid"));
  EXPECT_TRUE(Named(app.scene(), "ExitTrigger").empty());
  // The second step must also run through: an exception escaping from the failed generation would
  // end the test here.
  app.Step();
}

TEST(RuntimeGeneratorWithoutDriverTest, StartLogsAnErrorInsteadOfCrashing) {
  engine::HeadlessApp app;
  engine::GameObject& object = app.scene().CreateObject("Lonely");
  object.AddComponent<RuntimeGeneratorBehaviour>();
  engine::LogCapture log;
  app.Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GeneratorBehaviour"));
}

TEST(RuntimeGeneratorWithoutMapTest, BroadcastWithoutABuiltMapPlacesNoTrigger) {
  engine::HeadlessApp app;
  engine::GameObject& object = app.scene().CreateObject("Dungeon");
  object.AddComponent<GeneratorBehaviour>();
  auto& runtime = object.AddComponent<RuntimeGeneratorBehaviour>();
  // Assigned by hand because no Step runs in this test, so the component has had no start in which
  // to look it up.
  runtime.generator = object.GetComponent<GeneratorBehaviour>();
  object.BroadcastMessage("DungeonGenerated");
  EXPECT_TRUE(Named(app.scene(), "ExitTrigger").empty());
}

}  // namespace
}  // namespace DungeonGenerator
