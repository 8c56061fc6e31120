/*
 * Checks the settings component that makes standard interpreters: its flags start clear, it hands
 * out a separate interpreter per request, and its clone carries the flags along.
 */
#include "interpretation/standard_map_interpreter_behaviour.h"

#include <gtest/gtest.h>

#include <memory>

#include "interpretation/standard_map_interpreter.h"
#include "interpretation_test_support.h"

namespace DungeonGenerator::interpretation_test {
namespace {

using StandardMapInterpreterBehaviourTest = InterpreterFixture;

TEST_F(StandardMapInterpreterBehaviourTest, NewComponentHasEveryFlagClearAndSupportsRooms) {
  // Read through the base type, which declares the flags and the room support query.
  const MapInterpreterBehaviour& s = settings;
  for (const bool flag :
       {s.drawRocks, s.drawWallCorners, s.drawDoors, s.createColumnsInRooms, s.randomOrientations,
        s.useDirectionalFloors, s.isolateDirectionalWallsForRooms, s.usePerimeter, s.internalPerimeter,
        s.addCeilingToCorridors, s.addCeilingToRooms}) {
    EXPECT_FALSE(flag);
  }
  EXPECT_TRUE(s.SupportsRooms());
}

TEST_F(StandardMapInterpreterBehaviourTest, GenerateMakesAFreshInterpreterBoundToTheComponent) {
  auto first = std::dynamic_pointer_cast<StandardMapInterpreter>(settings.Generate());
  auto second = std::dynamic_pointer_cast<StandardMapInterpreter>(settings.Generate());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The interpreter points at the component itself, not at a copy, so the component has to outlive
  // it.
  EXPECT_EQ(first->behaviour, &settings);
  EXPECT_EQ(&first->Settings(), &settings);
  EXPECT_EQ(first->nStairs, 0);
  // No physical map is attached yet; the interpreter has just been made.
  EXPECT_EQ(first->physical_map, nullptr);
}

TEST_F(StandardMapInterpreterBehaviourTest, CloneCopiesTheFlags) {
  settings.usePerimeter = true;
  settings.addCeilingToRooms = true;
  auto copy = settings.Clone();
  // The cast checks that the clone has the concrete type. The pointer does not own the object and
  // is valid while the copy lives.
  auto* typed = dynamic_cast<StandardMapInterpreterBehaviour*>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_TRUE(typed->usePerimeter);
  EXPECT_TRUE(typed->addCeilingToRooms);
  // A flag left clear shows that the clone did not simply set everything.
  EXPECT_FALSE(typed->drawDoors);
}

}  // namespace
}  // namespace DungeonGenerator::interpretation_test
