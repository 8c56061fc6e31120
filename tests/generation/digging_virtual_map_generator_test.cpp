/*
 * Exercises the generation of whole storeys, with both digging algorithms where the behaviour must
 * not depend on the choice. A storey is dug from a start position, sparsified, has dead ends
 * opened and gets rooms on request. The ground storey draws its start at random, while an upper
 * one starts where the storey below ends, which ties the storeys together. Randomness comes from
 * one global source, so the seed and the number and order of draws are part of the tested result.
 */
#include "generation/digging_virtual_map_generator.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/log.h"
#include "model/random.h"
#include "tests/generation/generation_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::CountConnections;
using testing::DrawCounter;
using testing::MapSignature;
using Choice = DiggingMapGeneratorAlgorithmChoice;

TEST(DiggingVirtualMapGeneratorTest, ConstructionDefaults) {
  const DiggingVirtualMapGenerator g;
  EXPECT_EQ(g.algorithmChoice, Choice::RecursiveBacktracker);
  EXPECT_EQ(g.directionChangeModifier, 0);
  EXPECT_EQ(g.sparsenessModifier, 0);
  EXPECT_EQ(g.openDeadEndModifier, 0);
  EXPECT_FALSE(g.createRooms);
  EXPECT_EQ(std::make_tuple(g.minRooms, g.maxRooms, g.minRoomWidth, g.maxRoomWidth, g.minRoomHeight,
                            g.maxRoomHeight),
            std::make_tuple(1, 1, 2, 2, 2, 2));
  EXPECT_FALSE(g.forceRoomTransversal);
  EXPECT_EQ(g.doorsDensityModifier, 0);
  // The numeric values are fixed along with the names, so reordering the enumerators fails here. A
  // name that is not known parses to an empty optional and not to a default algorithm.
  EXPECT_EQ(static_cast<int>(Choice::RecursiveBacktracker), 0);
  EXPECT_EQ(static_cast<int>(Choice::HuntAndKill), 1);
  EXPECT_EQ(ParseDiggingMapGeneratorAlgorithmChoice("HuntAndKill"), Choice::HuntAndKill);
  EXPECT_EQ(ParseDiggingMapGeneratorAlgorithmChoice("BSPTree"), std::nullopt);
  EXPECT_EQ(DiggingMapGeneratorAlgorithmChoiceName(Choice::RecursiveBacktracker), "RecursiveBacktracker");
}

class DiggingBothAlgorithmsTest : public ::testing::TestWithParam<Choice> {};

TEST_P(DiggingBothAlgorithmsTest, GroundStoreyStartIsOneDrawBeforeAnyDirectionDraw) {
  // On 1 x 1 nothing is dug, so the start pick is the only draw.
  DiggingVirtualMapGenerator g;
  g.algorithmChoice = GetParam();
  g.directionChangeModifier = 50;
  VirtualMap map(1, 1, 0);
  const DrawCounter draws(17);
  g.GenerateWithAlgorithm(map, nullptr);
  EXPECT_EQ(draws.Count(), 1);
  // The lone position still counts as visited, although it has no neighbour to be connected to.
  EXPECT_EQ(map.visitedCells.Items(), std::vector<CellLocation>{CellLocation(1, 1)});
  EXPECT_EQ(CountConnections(map), 0);

  // On a larger map the start is the floor position the first draw picks.
  VirtualMap large(6, 5, 0);
  // A separate twister with the same seed predicts the first draw. A 6 x 5 map has 30 floor
  // positions, hence the indexes 0 to 29, and the start is the first entry of visitedCells.
  MersenneTwister reference(17);
  Random::Instance().Initialize(17);
  g.GenerateWithAlgorithm(large, nullptr);
  EXPECT_EQ(large.visitedCells[0], large.floorCells[static_cast<std::size_t>(reference.Next(0, 29))]);
}

TEST_P(DiggingBothAlgorithmsTest, UpperStoreyDigsFromTheEndOfTheStoreyBelowWithoutAStartDraw) {
  DiggingVirtualMapGenerator g;
  g.algorithmChoice = GetParam();
  VirtualMap below(4, 4, 0);
  // Floor positions sit at odd coordinates, so a 4 x 4 storey reaches up to (7, 7) and (5, 3) is a
  // position digging can start from.
  below.end = CellLocation(5, 3);
  VirtualMap map(4, 4, 1);
  g.GenerateWithAlgorithm(map, &below);
  EXPECT_EQ(map.visitedCells[0], CellLocation(5, 3));
  EXPECT_TRUE(map.AllCellsVisited());

  // The 1 x 1 size isolates the start pick again: it costs one draw on the ground storey and none
  // here, because the position comes from below.
  VirtualMap tiny(1, 1, 1);
  VirtualMap tinyBelow(1, 1, 0);
  tinyBelow.end = CellLocation(1, 1);
  const DrawCounter draws(3);
  g.GenerateWithAlgorithm(tiny, &tinyBelow);
  EXPECT_EQ(draws.Count(), 0);
}

TEST_P(DiggingBothAlgorithmsTest, SameSeedAndSettingsGiveTheSameStoreys) {
  DiggingVirtualMapGenerator g;
  g.algorithmChoice = GetParam();
  g.directionChangeModifier = 35;
  g.sparsenessModifier = 40;
  g.openDeadEndModifier = 30;
  g.minimumDistanceBetweenStartAndEnd = 60;
  auto run = [&g](std::int32_t seed) {
    // Seeding inside run makes each call independent of the draws made by earlier calls on the
    // shared generator.
    g.InitialiseSeed(true, seed);
    std::string s;
    for (const auto& map : g.GenerateAllMaps(13, 9, 3)) s += MapSignature(*map) + "\n";
    return s;
  };
  EXPECT_EQ(run(42), run(42));
  // Without this check, a signature or a generator that ignored the seed would pass the equality
  // above.
  EXPECT_NE(run(42), run(43));
}

TEST_P(DiggingBothAlgorithmsTest, ThreeStoreysMeetAtTheStairs) {
  DiggingVirtualMapGenerator g;
  g.algorithmChoice = GetParam();
  // At 70% of 80 positions the target is 56 walls, out of the 79 passages of a loop-free maze,
  // which puts the arrival position at real risk of being closed.
  g.sparsenessModifier = 70;
  g.openDeadEndModifier = 50;
  g.minimumDistanceBetweenStartAndEnd = 80;
  for (std::int32_t seed : {1, 2, 3, 4}) {
    g.InitialiseSeed(true, seed);
    const auto maps = g.GenerateAllMaps(10, 8, 3);
    ASSERT_EQ(maps.size(), 3u);
    // The loop begins at 1 because each storey is compared with the one below it, and the ground
    // storey has none.
    for (std::size_t i = 1; i < 3; ++i) {
      EXPECT_EQ(maps[i]->start, maps[i - 1]->end);
      // The end below must also be the first position dug, not just be recorded as the start.
      EXPECT_EQ(maps[i]->visitedCells[0], maps[i - 1]->end);
      // Sparsify never walls off the arrival, so the storey's start is still walkable.
      EXPECT_TRUE(maps[i]->IsFloor(maps[i]->start));
    }
    // Without createRooms the list stays unset, which is different from the empty list that a
    // request for zero rooms leaves.
    EXPECT_FALSE(maps[0]->rooms.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Algorithms, DiggingBothAlgorithmsTest,
                         ::testing::Values(Choice::RecursiveBacktracker, Choice::HuntAndKill));

TEST(DiggingVirtualMapGeneratorTest, VerboseProgressGoesToStandardOutput) {
  DiggingVirtualMapGenerator g;
  g.verbose = true;
  g.sparsenessModifier = 30;
  VirtualMap map(8, 5, 0);
  Random::Instance().Initialize(1);
  ::testing::internal::CaptureStdout();
  g.GenerateWithAlgorithm(map, nullptr);
  // 30 x 40 / 100 gives the 12. The message about dead ends appears even with openDeadEndModifier
  // at its default of 0, while the one about rooms is absent because createRooms is false.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Sparsify: removing  30% i.e. 12 out of 40 cells\nSparsified!\nOpened dead ends!\n");

  g.verbose = false;
  VirtualMap quiet(8, 5, 0);
  ::testing::internal::CaptureStdout();
  // The sparseness is still 30 here, so the silence comes from the verbose flag and not from a
  // skipped step.
  g.GenerateWithAlgorithm(quiet, nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(DiggingVirtualMapGeneratorTest, RoomsAreAddedWhenAskedAndTheRoomListIsAssigned) {
  DiggingVirtualMapGenerator g;
  g.createRooms = true;
  g.minRooms = 2;
  g.maxRooms = 3;
  g.maxRoomWidth = 3;
  g.maxRoomHeight = 3;
  g.verbose = true;
  VirtualMap map(12, 12, 0);
  Random::Instance().Initialize(5);
  ::testing::internal::CaptureStdout();
  g.GenerateWithAlgorithm(map, nullptr);
  // The text is searched for and not compared whole, because the progress lines of the other steps
  // are captured with it.
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("Added rooms!\n"), std::string::npos);
  ASSERT_TRUE(map.rooms.has_value());
  EXPECT_GE(map.rooms->size(), 2u);
  // The sequentialId of a room equals its index in the list, so the list has to stay in numbering
  // order.
  for (std::size_t i = 0; i < map.rooms->size(); ++i)
    EXPECT_EQ((*map.rooms)[i]->sequentialId, static_cast<int>(i));
  EXPECT_FALSE(map.roomCells.empty());
}

TEST(DiggingVirtualMapGeneratorTest, ZeroRoomsStillAssignAnEmptyRoomList) {
  DiggingVirtualMapGenerator g;
  g.createRooms = true;
  g.minRooms = 0;
  g.maxRooms = 0;
  VirtualMap map(5, 5, 0);
  Random::Instance().Initialize(5);
  g.GenerateWithAlgorithm(map, nullptr);
  // Stops the test when the optional is unset, since the next line dereferences it.
  ASSERT_TRUE(map.rooms.has_value());
  EXPECT_TRUE(map.rooms->empty());
}

}  // namespace
}  // namespace DungeonGenerator
