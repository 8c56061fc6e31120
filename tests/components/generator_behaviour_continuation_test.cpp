// The driver continuing from storeys made and interpreted by the pipeline in a context of their
// own builds the very scene a whole generation builds, and measuring on the way does not move
// the storeys' source.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/digging_virtual_map_generator_behaviour.h"
#include "components/generator_behaviour.h"
#include "components/meshes_3d_physical_map_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "interpretation/standard_map_interpreter.h"
#include "model/generation_context.h"
#include "pipeline/generation_pipeline.h"

namespace DungeonGenerator {
namespace {

struct Rig {
  Rig(engine::Scene& scene, GenerationContext& context) : object(scene.CreateObject("Dungeon")) {
    driver = &object.AddComponent<GeneratorBehaviour>();
    driver->MapWidth = 5;
    driver->MapHeight = 4;
    driver->numberOfStoreys = 2;
    driver->multiStorey = true;
    driver->mapDimensionsType = MapDimensionsType::THREE_DEE;
    driver->useSeed = true;
    driver->seed = 8;
    driver->UseGenerationContext(context);
    digging = &object.AddComponent<DiggingVirtualMapGeneratorBehaviour>();
    digging->createRooms = true;
    digging->maxRooms = 2;
    interpreter = &object.AddComponent<StandardMapInterpreterBehaviour>();
    interpreter->drawDoors = true;
    interpreter->randomOrientations = true;
    object.AddComponent<Meshes3DPhysicalMapBehaviour>();
  }

  engine::GameObject& object;
  GeneratorBehaviour* driver = nullptr;
  DiggingVirtualMapGeneratorBehaviour* digging = nullptr;
  StandardMapInterpreterBehaviour* interpreter = nullptr;
};

// Name, position and angles of every object under the dungeon's root, in scene order.
std::string Scene(const GeneratorBehaviour& driver) {
  std::string out;
  for (const char* sub : {"StaticMap", "DynamicMap"}) {
    for (engine::Transform* t : driver.rootMapGo->transform().Find(sub)->children()) {
      const engine::Vector3 p = t->position();
      const engine::Vector3 e = t->localEulerAngles();
      out += t->gameObject().name() + " " + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
             std::to_string(p.z) + " " + std::to_string(e.y) + "\n";
    }
  }
  return out;
}

TEST(GeneratorBehaviourContinuationTest, BuildingInterpretedStoreysGivesTheWholeGenerationsScene) {
  engine::Scene scene;
  GenerationContext whole;
  Rig generated(scene, whole);
  generated.driver->Generate();
  ASSERT_TRUE(generated.driver->HasGeneratedDungeon());

  // The first two stages by the pipeline, in a context of their own.
  GenerationContext staged;
  Rig continued(scene, staged);
  const GeneratedStoreys storeys =
      GenerateStoreys(continued.driver->Settings(), continued.digging->Settings(), staged);
  StandardMapInterpreter interpreter;
  interpreter.SetSettings(&continued.interpreter->Settings());
  InterpretStoreys(interpreter, storeys.storeys, continued.driver);
  continued.driver->BuildInterpreted(storeys.storeys, storeys.seed);

  ASSERT_TRUE(continued.driver->HasGeneratedDungeon());
  EXPECT_FALSE(continued.driver->isCurrentlyGenerating);
  EXPECT_EQ(continued.driver->lastUsedSeed, 8u);
  EXPECT_EQ(continued.driver->GetVirtualMaps(), storeys.storeys);
  EXPECT_EQ(Scene(*continued.driver), Scene(*generated.driver));
  // Both sources stand at the same place after the build.
  EXPECT_EQ(staged.random().Next(1000000), whole.random().Next(1000000));
}

}  // namespace
}  // namespace DungeonGenerator
