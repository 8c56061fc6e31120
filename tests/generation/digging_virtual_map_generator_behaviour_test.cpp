/*
 * Checks how the component passes its public settings on to the generator it holds.
 * ForceCommonSenseOptions corrects the settings in place, and Initialise then copies them into a
 * generator that is created at the first call and kept afterwards. Seeding and generating need
 * that generator and throw without it. The order a caller has to follow is therefore correct,
 * initialise, seed, generate, and one test runs it through the base class. GetGenerator exposes
 * the copied values, so a test can compare both sides of the copy.
 */
#include "components/digging_virtual_map_generator_behaviour.h"

#include <gtest/gtest.h>

#include <tuple>

#include "model/errors.h"
#include "tests/generation/generation_test_support.h"

namespace DungeonGenerator {
namespace {

using Choice = DiggingMapGeneratorAlgorithmChoice;

TEST(DiggingVirtualMapGeneratorBehaviourTest, NewComponentHasTheDefaultsAndNoGenerator) {
  const DiggingVirtualMapGeneratorBehaviour b;
  EXPECT_FALSE(b.createStartAndEnd);
  EXPECT_FALSE(b.forceStartAndEndInRooms);
  EXPECT_EQ(b.minimumDistanceBetweenStartAndEnd, 0.0f);
  EXPECT_EQ(b.maximumDistanceBetweenStartAndEnd, 100.0f);
  EXPECT_EQ(b.algorithmChoice, Choice::RecursiveBacktracker);
  EXPECT_EQ(std::make_tuple(b.directionChangeModifier, b.sparsenessModifier, b.openDeadEndModifier),
            std::make_tuple(0, 0, 0));
  EXPECT_FALSE(b.createRooms);
  EXPECT_EQ(std::make_tuple(b.minRooms, b.maxRooms, b.minRoomWidth, b.maxRoomWidth, b.minRoomHeight,
                            b.maxRoomHeight),
            std::make_tuple(1, 1, 2, 2, 2, 2));
  EXPECT_FALSE(b.forceRoomTransversal);
  EXPECT_EQ(b.doorsDensityModifier, 0);
  // No generator exists until Initialise, so the getter answers null instead of building one on
  // demand, and HasRooms has to cope with that and answer false.
  EXPECT_EQ(b.GetGenerator(), nullptr);
  EXPECT_FALSE(b.HasRooms());
}

TEST(DiggingVirtualMapGeneratorBehaviourTest, InitialiseCopiesEverySettingIntoOneReusedGenerator) {
  DiggingVirtualMapGeneratorBehaviour b;
  // Each value here differs from its default, so a setting left out of the copy shows up as a
  // mismatch. The three modifiers and the doors density also differ from one another, which
  // exposes swapped fields.
  b.createStartAndEnd = true;
  b.forceStartAndEndInRooms = true;
  b.minimumDistanceBetweenStartAndEnd = 25;
  b.maximumDistanceBetweenStartAndEnd = 75;
  b.algorithmChoice = Choice::HuntAndKill;
  b.directionChangeModifier = 11;
  b.sparsenessModifier = 12;
  b.openDeadEndModifier = 13;
  b.createRooms = true;
  b.minRooms = 2;
  b.maxRooms = 4;
  b.minRoomWidth = 3;
  b.maxRoomWidth = 5;
  b.minRoomHeight = 4;
  b.maxRoomHeight = 6;
  b.forceRoomTransversal = true;
  b.doorsDensityModifier = 14;
  b.Initialise();
  const DiggingVirtualMapGenerator* g = b.GetGenerator();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->createStartAndEnd);
  EXPECT_TRUE(g->forceStartAndEndInRooms);
  EXPECT_EQ(g->minimumDistanceBetweenStartAndEnd, 25.0f);
  EXPECT_EQ(g->maximumDistanceBetweenStartAndEnd, 75.0f);
  EXPECT_EQ(g->algorithmChoice, Choice::HuntAndKill);
  EXPECT_EQ(std::make_tuple(g->directionChangeModifier, g->sparsenessModifier, g->openDeadEndModifier),
            std::make_tuple(11, 12, 13));
  EXPECT_TRUE(g->createRooms);
  EXPECT_EQ(std::make_tuple(g->minRooms, g->maxRooms, g->minRoomWidth, g->maxRoomWidth, g->minRoomHeight,
                            g->maxRoomHeight),
            std::make_tuple(2, 4, 3, 5, 4, 6));
  EXPECT_TRUE(g->forceRoomTransversal);
  EXPECT_EQ(g->doorsDensityModifier, 14);
  EXPECT_TRUE(b.HasRooms());

  // Changed settings reach the same generator at the next initialisation.
  b.sparsenessModifier = 90;
  b.maximumDistanceBetweenStartAndEnd = 55;
  b.Initialise();
  // Initialise must update the existing object: a replacement would fail this comparison, and the
  // reads through g below rely on the first generator still being alive.
  EXPECT_EQ(b.GetGenerator(), g);
  EXPECT_EQ(g->sparsenessModifier, 90);
  EXPECT_EQ(g->maximumDistanceBetweenStartAndEnd, 55.0f);
}

TEST(DiggingVirtualMapGeneratorBehaviourTest, WithoutStartAndEndTheyAreNotForcedIntoRooms) {
  for (bool create : {false, true}) {
    DiggingVirtualMapGeneratorBehaviour b;
    b.createStartAndEnd = create;
    // Forcing start and end into rooms has a meaning only if they are created. The rule clears the
    // flag when create is false and leaves it set when create is true, so it ends equal to create
    // both times.
    b.forceStartAndEndInRooms = true;
    b.ForceCommonSenseOptions();
    EXPECT_EQ(b.forceStartAndEndInRooms, create);
    // Initialise copies whatever the fields hold at that moment, so it has to run after the
    // correction for the generator to receive the corrected flag.
    b.Initialise();
    EXPECT_EQ(b.GetGenerator()->forceStartAndEndInRooms, create);
  }
}

// (min, max) -> max after the common-sense rules; the minimum never changes.
class RaisedMaximumTest
    : public ::testing::TestWithParam<std::tuple<std::int32_t, std::int32_t, std::int32_t>> {};

TEST_P(RaisedMaximumTest, EachMaximumBelowItsMinimumIsRaisedToIt) {
  const auto [minimum, maximum, expected] = GetParam();
  DiggingVirtualMapGeneratorBehaviour b;
  // One pair serves the room count, height and width at once, since the rule treats the three
  // ranges alike.
  b.minRooms = b.minRoomHeight = b.minRoomWidth = minimum;
  b.maxRooms = b.maxRoomHeight = b.maxRoomWidth = maximum;
  b.ForceCommonSenseOptions();
  EXPECT_EQ(std::make_tuple(b.minRooms, b.minRoomHeight, b.minRoomWidth),
            std::make_tuple(minimum, minimum, minimum));
  EXPECT_EQ(std::make_tuple(b.maxRooms, b.maxRoomHeight, b.maxRoomWidth),
            std::make_tuple(expected, expected, expected));
}

// The rule only compares the two bounds: (3, 1) gives 3 and (2, 7) keeps 7. The pair (-2, -5)
// gives -2, so nothing is clamped to zero here.
INSTANTIATE_TEST_SUITE_P(Bounds, RaisedMaximumTest,
                         ::testing::Values(std::make_tuple(3, 1, 3), std::make_tuple(3, 3, 3),
                                           std::make_tuple(2, 7, 7), std::make_tuple(0, -4, 0),
                                           std::make_tuple(-2, -5, -2)));

TEST(DiggingVirtualMapGeneratorBehaviourTest, EachMaximumIsRaisedOnItsOwn) {
  DiggingVirtualMapGeneratorBehaviour b;
  // Rooms 5 to 1 become 5 to 5, height 2 to 9 is already in order and keeps 9, and width 4 to 3
  // becomes 4 to 4. A single decision shared by all three ranges would get at least one of them
  // wrong.
  b.minRooms = 5;
  b.maxRooms = 1;
  b.minRoomHeight = 2;
  b.maxRoomHeight = 9;
  b.minRoomWidth = 4;
  b.maxRoomWidth = 3;
  b.ForceCommonSenseOptions();
  EXPECT_EQ(std::make_tuple(b.maxRooms, b.maxRoomHeight, b.maxRoomWidth), std::make_tuple(5, 9, 4));
}

TEST(DiggingVirtualMapGeneratorBehaviourTest, SeedingOrGeneratingBeforeInitialiseIsRefused) {
  DiggingVirtualMapGeneratorBehaviour b;
  // Both calls work on the generator that Initialise creates, so without it they throw instead of
  // quietly doing nothing.
  EXPECT_THROW(b.InitialiseSeed(true, 1), InvalidOperationError);
  EXPECT_THROW(b.GenerateAllMaps(4, 4, 1), InvalidOperationError);
}

TEST(DiggingVirtualMapGeneratorBehaviourTest, TheDriversCallsThroughTheBaseReproduceTheStoreys) {
  DiggingVirtualMapGeneratorBehaviour digging;
  digging.createStartAndEnd = true;
  digging.algorithmChoice = Choice::HuntAndKill;
  digging.directionChangeModifier = 40;
  digging.sparsenessModifier = 30;
  digging.openDeadEndModifier = 20;
  // The calls go through a base reference, so the digging behaviour must be reached without the
  // caller knowing the concrete type.
  VirtualMapGeneratorBehaviour& b = digging;
  auto run = [&b] {
    b.ForceCommonSenseOptions();
    b.Initialise();
    // The seed -1 is reported as its unsigned value, 2^32 - 1 = 4294967295. Seeding must come
    // before GenerateAllMaps, which draws from the seeded random source.
    EXPECT_EQ(b.InitialiseSeed(true, -1), 4294967295u);
    std::string s;
    for (const auto& map : b.GenerateAllMaps(9, 7, 2)) s += testing::MapSignature(*map);
    return s;
  };
  const std::string first = run();
  // The second run reuses the component and its generator, so equal signatures also show that
  // nothing left over from the first run influences the second.
  EXPECT_EQ(run(), first);
}

TEST(DiggingVirtualMapGeneratorBehaviourTest, CloneCarriesTheSettings) {
  DiggingVirtualMapGeneratorBehaviour b;
  b.sparsenessModifier = 66;
  b.createRooms = true;
  b.minimumDistanceBetweenStartAndEnd = 12;
  const auto copy = b.Clone();
  // The cast checks that the object behind the returned pointer is really the digging type. The
  // raw pointer does not own it and is valid only while copy lives.
  const auto* clone = dynamic_cast<const DiggingVirtualMapGeneratorBehaviour*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->sparsenessModifier, 66);
  EXPECT_TRUE(clone->createRooms);
  EXPECT_EQ(clone->minimumDistanceBetweenStartAndEnd, 12.0f);
}

}  // namespace
}  // namespace DungeonGenerator
