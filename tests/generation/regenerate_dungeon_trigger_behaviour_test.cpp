/*
 * Runs the regeneration trigger inside a headless engine, with a real physics world and a driver
 * rig. A walker body is moved onto the exit trigger, a step lets the overlap take effect, and the
 * counter on the rig's object tells how many dungeons were generated. A separate test calls the
 * trigger's handler directly, with no generator around.
 */
#include "components/regenerate_dungeon_trigger_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/runtime_generator_behaviour.h"
#include "engine/collider.h"
#include "engine/headless/headless_app.h"
#include "engine/kinematic_body.h"
#include "engine/physics_world.h"
#include "tests/generation/driver_test_fakes.h"

namespace DungeonGenerator {
namespace {

using testing::DriverRig;
using testing::MessageCounter;

// Returns an empty list when nothing matches, so callers use at(0) or assert the size before
// indexing.
std::vector<engine::GameObject*> Named(engine::Scene& scene, const std::string& name) {
  std::vector<engine::GameObject*> found;
  for (engine::GameObject* o : scene.AllObjects())
    if (o->name() == name) found.push_back(o);
  return found;
}

class RegenerateDungeonTriggerTest : public ::testing::Test {
 protected:
  engine::HeadlessApp app;
  engine::PhysicsWorld physics{app.engine()};
  DriverRig rig{app.scene()};
  MessageCounter* generations = nullptr;
  engine::GameObject* body = nullptr;

  void SetUp() override {
    rig.driver->MapWidth = 6;
    rig.driver->MapHeight = 6;
    rig.driver->useSeed = false;
    rig.object->AddComponent<RuntimeGeneratorBehaviour>();
    generations = &rig.object->AddComponent<MessageCounter>();
    body = &app.scene().CreateObject("Walker");
    // Parked far off so that the generation in the first step is not followed by one the body
    // causes.
    body->transform().SetPosition({1000, 1000, 1000});
    body->AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    body->AddComponent<engine::KinematicBody>();
  }
};

TEST_F(RegenerateDungeonTriggerTest, ABodyEnteringTheExitRegeneratesAndLeavesOneTrigger) {
  app.Step();
  ASSERT_EQ(generations->dungeonGenerated, 1);
  // Held as Refs, which test false once their object is destroyed; the checks after the second
  // generation depend on that.
  engine::Ref<engine::GameObject> firstTrigger = Named(app.scene(), "ExitTrigger").at(0);
  engine::Ref<engine::GameObject> firstRoot = rig.driver->rootMapGo;

  // Nothing happens while the body stays away.
  app.Step(3);
  EXPECT_EQ(generations->dungeonGenerated, 1);

  // The trigger's position is read before the step, since the step destroys that trigger.
  body->transform().SetPosition(firstTrigger->transform().position());
  app.Step();
  EXPECT_EQ(generations->dungeonGenerated, 2);
  EXPECT_FALSE(firstTrigger);
  EXPECT_FALSE(firstRoot);
  const auto triggers = Named(app.scene(), "ExitTrigger");
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0]->transform().position(), rig.driver->GetPhysicalMap()->GetEndPosition());
  EXPECT_EQ(Named(app.scene(), "Map").size(), 1u);

  // Leaving the exit must not count as another entry, so the total stays at 2 over two more steps.
  body->transform().SetPosition({1000, 1000, 1000});
  app.Step(2);
  EXPECT_EQ(generations->dungeonGenerated, 2);
  EXPECT_EQ(Named(app.scene(), "ExitTrigger").size(), 1u);
}

TEST(RegenerateDungeonTriggerAloneTest, WithoutARuntimeGeneratorItOnlyWarns) {
  engine::HeadlessApp app;
  engine::GameObject& trigger = app.scene().CreateObject("ExitTrigger");
  auto& regenerate = trigger.AddComponent<RegenerateDungeonTriggerBehaviour>();
  engine::LogCapture log;
  // The handler is called by hand with the trigger itself as the entering object, so no physics
  // step is involved.
  regenerate.OnTriggerEnter(trigger);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "runtime generator"));
}

}  // namespace
}  // namespace DungeonGenerator
