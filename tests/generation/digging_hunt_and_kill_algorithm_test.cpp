/*
 * Checks hunt-and-kill digging against a plain loop written out here, and then against facts that
 * hold for a maze whose open passages form a tree. Both diggers draw from the one shared Random
 * instance, so it is seeded right before each compared run. Equal map signatures show the same
 * maze, and in the sized cases an equal next number shows the same use of the generator. Maze
 * positions sit on odd coordinates, so (5, 5) is the third column and third row.
 */
#include "generation/digging_hunt_and_kill_algorithm.h"

#include <gtest/gtest.h>

#include <tuple>

#include "generation/direction_picker.h"
#include "model/random.h"
#include "tests/generation/generation_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::CountConnections;
using testing::CountOpenPassages;
using testing::CountReachableByOpenPassages;
using testing::DrawCounter;
using testing::MapSignature;

// Hunt-and-kill exactly as written, with the map's own restart pick.
void ReferenceHuntAndKill(VirtualMap& map, CellLocation start, std::int32_t modifier) {
  map.MarkAsVisited(start);
  CellLocation current = start;
  DirectionType previous = DirectionType::North;
  while (!map.AllCellsVisited()) {
    DirectionPicker picker(map, current, modifier, previous);
    const DirectionType d = picker.GetNextDirection(map, current);
    if (d == DirectionType::None) {
      // A dead end restarts from a visited position. An x of -1 means the map offered none, so
      // digging goes on from an unvisited position. That one has to be marked here, because no
      // corridor was dug into it.
      current = map.GetRandomVisitedCell(current);
      if (current.x == -1) {
        current = map.PickRandomUnvisitedLocation();
        map.MarkAsVisited(current);
      }
      continue;
    }
    current = map.CreateCorridor(current, d, 1, false);
    map.FlagCellAsVisited(current);
    previous = d;
  }
}

class HuntAndKillMatchesReferenceTest
    : public ::testing::TestWithParam<std::tuple<std::int32_t, std::int32_t, std::int32_t>> {};

TEST_P(HuntAndKillMatchesReferenceTest, SameMazeAndSameDraws) {
  const auto [width, height, modifier] = GetParam();
  for (std::int32_t seed : {0, 1, 77, 1234}) {
    VirtualMap expected(width, height, 0);
    expected.ResetToRocks();
    Random::Instance().Initialize(seed);
    ReferenceHuntAndKill(expected, CellLocation(1, 1), modifier);
    // One more draw after the run exposes a difference in how many numbers were used, even where
    // both mazes look alike.
    const std::uint32_t expectedNext = Random::Instance().mersenneTwister.genrand_int32();

    VirtualMap actual(width, height, 0);
    actual.ResetToRocks();
    Random::Instance().Initialize(seed);
    HuntAndKillDiggingMapGeneratorAlgorithm().StartDigging(actual, CellLocation(1, 1), modifier);
    EXPECT_EQ(Random::Instance().mersenneTwister.genrand_int32(), expectedNext) << seed;
    EXPECT_EQ(MapSignature(actual), MapSignature(expected)) << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HuntAndKillMatchesReferenceTest,
                         ::testing::Values(std::make_tuple(1, 1, 0), std::make_tuple(1, 7, 50),
                                           std::make_tuple(6, 1, 50), std::make_tuple(5, 5, 0),
                                           std::make_tuple(9, 4, 30), std::make_tuple(16, 16, 100),
                                           std::make_tuple(23, 17, 75)));

TEST(HuntAndKillTest, MapWithEarlierVisitsIsDugAsTheReferenceDoes) {
  // Earlier visits and blocked entries (one of them a duplicate) leave the pick to the map.
  for (std::int32_t seed : {3, 4}) {
    // Both maps get the same history before the generator is seeded, so only the digging can make
    // them differ.
    auto prepare = [](VirtualMap& map) {
      map.ResetToRocks();
      map.MarkAsVisited(CellLocation(5, 5));
      map.MarkAsVisited(CellLocation(5, 5));
      map.visitedAndBlockedCells.Add(CellLocation(5, 5));
    };
    VirtualMap expected(6, 6, 0);
    prepare(expected);
    Random::Instance().Initialize(seed);
    ReferenceHuntAndKill(expected, CellLocation(1, 1), 40);
    VirtualMap actual(6, 6, 0);
    prepare(actual);
    Random::Instance().Initialize(seed);
    HuntAndKillDiggingMapGeneratorAlgorithm().StartDigging(actual, CellLocation(1, 1), 40);
    EXPECT_EQ(MapSignature(actual), MapSignature(expected));
  }
}

TEST(HuntAndKillTest, DigsAPerfectMazeOverEveryPosition) {
  VirtualMap map(12, 9, 0);
  map.ResetToRocks();
  Random::Instance().Initialize(9);
  HuntAndKillDiggingMapGeneratorAlgorithm().StartDigging(map, CellLocation(7, 5), 60);
  EXPECT_TRUE(map.AllCellsVisited());
  EXPECT_EQ(map.visitedCells[0], CellLocation(7, 5));
  // The first step, dug from untouched rock, opens its passage without a connection.
  EXPECT_EQ(CountOpenPassages(map), 12 * 9 - 1);
  EXPECT_EQ(CountReachableByOpenPassages(map, CellLocation(7, 5)), 12 * 9);
  // A tree over 108 positions has 107 passages, and leaving out the first one gives 106
  // connections.
  EXPECT_EQ(CountConnections(map), 12 * 9 - 2);
}

TEST(HuntAndKillTest, OneByOneMapDigsNothingAndDrawsNothing) {
  VirtualMap map(1, 1, 0);
  map.ResetToRocks();
  const DrawCounter draws(6);
  HuntAndKillDiggingMapGeneratorAlgorithm().StartDigging(map, CellLocation(1, 1), 50);
  // The start is the only position, so marking it completes the map before a direction has to be
  // drawn.
  EXPECT_EQ(draws.Count(), 0);
  EXPECT_EQ(map.GetCell(CellLocation(1, 1))->Type(), CellType::Rock);
  EXPECT_EQ(map.visitedCells.size(), 1u);
}

}  // namespace
}  // namespace DungeonGenerator
