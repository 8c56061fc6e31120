#include <gtest/gtest.h>

#include "generation/digging_recursive_backtracker_algorithm.h"
#include "generation/digging_virtual_map_generator.h"
#include "model/errors.h"
#include "model/random.h"
#include "tests/generation/generation_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::CarvePath;
using testing::CountConnections;
using testing::CountDeadEnds;
using testing::DrawCounter;
using testing::MapSignature;

VirtualMap PerfectMaze(std::int32_t w, std::int32_t h, std::int32_t seed) {
  VirtualMap map(w, h, 0);
  map.ResetToRocks();
  Random::Instance().Initialize(seed);
  RecursiveBacktrackerDiggingMapGeneratorAlgorithm().StartDigging(map, CellLocation(1, 1), 40);
  return map;
}

void OpenDeadEnds(VirtualMap& map, std::int32_t modifier) {
  DiggingVirtualMapGenerator g;
  g.openDeadEndModifier = modifier;
  g.OpenDeadEnds(map);
}

TEST(OpenDeadEndsTest, ModifierZeroDrawsNothingAndChangesNothing) {
  VirtualMap map = PerfectMaze(8, 8, 3);
  const std::string before = MapSignature(map);
  const DrawCounter draws(2);
  OpenDeadEnds(map, 0);
  EXPECT_EQ(draws.Count(), 0);
  EXPECT_EQ(MapSignature(map), before);
}

TEST(OpenDeadEndsTest, ModifiersThatNeverReopenStillDrawOncePerDeadEnd) {
  for (std::int32_t modifier : {1, -5}) {
    VirtualMap map = PerfectMaze(8, 8, 4);
    const std::string before = MapSignature(map);
    const std::int32_t deadEnds = CountDeadEnds(map);
    ASSERT_GT(deadEnds, 2);
    const DrawCounter draws(9);
    OpenDeadEnds(map, modifier);
    EXPECT_EQ(draws.Count(), deadEnds);
    EXPECT_EQ(MapSignature(map), before);
  }
}

TEST(OpenDeadEndsTest, ModifierHundredLinksEveryDeadEndIntoALoop) {
  for (std::int32_t modifier : {100, 250}) {
    VirtualMap map = PerfectMaze(9, 7, 5);
    const std::int32_t edges = CountConnections(map);
    OpenDeadEnds(map, modifier);
    EXPECT_EQ(CountDeadEnds(map), 0);
    EXPECT_GT(CountConnections(map), edges);
  }
}

TEST(OpenDeadEndsTest, ADeadEndLinkedByAnEarlierOpeningDrawsNothing) {
  // A U through (1, 1), (1, 3), (3, 3), (3, 1): dead ends (1, 1) and (3, 1).
  VirtualMap map(2, 2, 0);
  map.ResetToRocks();
  CarvePath(map, {CellLocation(1, 1), CellLocation(1, 3), CellLocation(3, 3), CellLocation(3, 1)});
  const DrawCounter draws(12);
  OpenDeadEnds(map, 100);
  // (1, 1): the opening roll, the change roll (previous heading North is open) and the pick
  // among the one heading left, East, which links (3, 1) as well.
  EXPECT_EQ(draws.Count(), 3);
  EXPECT_EQ(map.GetCell(CellLocation(2, 1))->Type(), CellType::EmptyPassage);
  EXPECT_EQ(CountDeadEnds(map), 0);
  EXPECT_EQ(CountConnections(map), 4);
}

TEST(OpenDeadEndsTest, ASingleCandidateAlongTheOwnPassageOnlyMovesOn) {
  // A straight corridor: each end's only non-rock neighbour is the one it is already joined to.
  VirtualMap map(3, 1, 0);
  map.ResetToRocks();
  CarvePath(map, {CellLocation(1, 1), CellLocation(3, 1), CellLocation(5, 1)});
  const std::string before = MapSignature(map);
  const DrawCounter draws(13);
  OpenDeadEnds(map, 100);
  EXPECT_EQ(draws.Count(), 2);  // one opening roll per end, no picker draw
  EXPECT_EQ(MapSignature(map), before);
}

TEST(OpenDeadEndsTest, APairOfDeadEndsWalksBackToWhereItStarted) {
  // (1, 1) - (3, 1) joined, nothing else: from (1, 1) the step reaches (3, 1), itself a dead
  // end, and from there the step leads back to (1, 1), which ends the repetition.
  VirtualMap map(2, 1, 0);
  map.ResetToRocks();
  CarvePath(map, {CellLocation(1, 1), CellLocation(3, 1)});
  const DrawCounter draws(14);
  OpenDeadEnds(map, 100);
  EXPECT_EQ(draws.Count(), 2);
  EXPECT_EQ(CountConnections(map), 1);
}

TEST(OpenDeadEndsTest, ADeadEndWithoutAnyQualifyingNeighbourStopsTheGeneration) {
  // A lone position whose only open passage is the map's outer edge.
  VirtualMap map(1, 1, 0);
  map.ResetToRocks();
  for (CellLocation p : {CellLocation(1, 2), CellLocation(0, 1), CellLocation(2, 1)}) {
    map.GetCell(p)->SetType(CellType::CorridorWall);
  }
  ASSERT_TRUE(map.IsDeadEnd(CellLocation(1, 1), false));
  Random::Instance().Initialize(1);
  try {
    OpenDeadEnds(map, 100);
    FAIL() << "expected an error";
  } catch (const GenerationError& e) {
    EXPECT_STREQ(e.what(), "Could not remove the dead end!");
  }
}

}  // namespace
}  // namespace DungeonGenerator
