/*
 * Checks the list container for scene objects: access past the end throws for reads and writes
 * alike, and an entry may be null, either because null was stored or because its object was
 * destroyed.
 */
#include "physical/scene_object_list_container.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "model/errors.h"

namespace DungeonGenerator {
namespace {

TEST(SceneObjectListContainerTest, IndexerChecksItsRange) {
  engine::Scene scene;
  SceneObjectListContainer container;
  engine::GameObject& a = scene.CreateObject("a");
  container.Add(&a);
  EXPECT_EQ(container.Count(), 1u);
  EXPECT_EQ(container[0].get(), &a);
  EXPECT_THROW(container.Get(1), OutOfRangeError);
  EXPECT_THROW(container.Set(1, &a), OutOfRangeError);
  container.Set(0, nullptr);
  EXPECT_EQ(container[0].get(), nullptr);
}

TEST(SceneObjectListContainerTest, ADestroyedObjectReadsAsMissing) {
  engine::Scene scene;
  SceneObjectListContainer container;
  engine::GameObject& a = scene.CreateObject("a");
  container.Add(&a);
  scene.DestroyImmediate(a);
  // The entry keeps its place in the list and reads as null instead of leaving a dangling pointer.
  EXPECT_EQ(container[0].get(), nullptr);
}

}  // namespace
}  // namespace DungeonGenerator
