#include "generation/digging_recursive_backtracker_algorithm.h"

#include <gtest/gtest.h>

#include "model/random.h"
#include "tests/generation/generation_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::CountConnections;
using testing::CountOpenPassages;
using testing::CountReachableByOpenPassages;
using testing::DrawCounter;
using testing::MapSignature;

VirtualMap Dig(std::int32_t w, std::int32_t h, CellLocation start, std::int32_t modifier, std::int32_t seed) {
  VirtualMap map(w, h, 0);
  map.ResetToRocks();
  Random::Instance().Initialize(seed);
  RecursiveBacktrackerDiggingMapGeneratorAlgorithm().StartDigging(map, start, modifier);
  return map;
}

TEST(RecursiveBacktrackerTest, DigsAPerfectMazeOverEveryPosition) {
  const VirtualMap map = Dig(11, 7, CellLocation(9, 9), 50, 5);
  EXPECT_TRUE(map.AllCellsVisited());
  EXPECT_EQ(map.visitedCells[0], CellLocation(9, 9));
  // A tree of open passages over all 77 positions; the first step, dug from untouched rock,
  // opens its passage without recording a connection.
  EXPECT_EQ(CountOpenPassages(map), 11 * 7 - 1);
  EXPECT_EQ(CountReachableByOpenPassages(map, CellLocation(9, 9)), 11 * 7);
  EXPECT_EQ(CountConnections(map), 11 * 7 - 2);
  for (CellLocation l : map.floorCells)
    EXPECT_EQ(map.GetCell(l)->Type(), CellType::CorridorFloor) << l.ToString();
}

TEST(RecursiveBacktrackerTest, ModifierZeroRunsStraightUntilBlocked) {
  // Starting heading North from the south-west corner: straight up the first column.
  const VirtualMap map = Dig(4, 4, CellLocation(1, 1), 0, 1);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(map.visitedCells[i], CellLocation(1, static_cast<std::int32_t>(2 * i + 1))) << i;
  }
  // Blocked at the top, the only way left is East, and then straight East.
  EXPECT_EQ(map.visitedCells[4], CellLocation(3, 7));
  EXPECT_EQ(map.visitedCells[5], CellLocation(5, 7));
  EXPECT_EQ(map.visitedCells[6], CellLocation(7, 7));
}

TEST(RecursiveBacktrackerTest, ModifierHundredTurnsWhereverAnotherHeadingIsOpen) {
  const VirtualMap map = Dig(6, 6, CellLocation(1, 1), 100, 2);
  // (1, 1): North and East open, North is the previous heading, so it turns East; at (3, 1)
  // North and East are open and it turns North.
  EXPECT_EQ(map.visitedCells[1], CellLocation(3, 1));
  EXPECT_EQ(map.visitedCells[2], CellLocation(3, 3));
  // Every step between two consecutively dug positions changes heading whenever the position
  // dug from had another unvisited neighbour; in particular no three in a row are collinear
  // while the maze is young.
  for (std::size_t i = 2; i < 5; ++i) {
    const CellLocation a = map.visitedCells[i - 2];
    const CellLocation b = map.visitedCells[i - 1];
    const CellLocation c = map.visitedCells[i];
    EXPECT_NE(VirtualMap::GetDirectionBetweenNeighbours(a, b),
              VirtualMap::GetDirectionBetweenNeighbours(b, c));
  }
}

TEST(RecursiveBacktrackerTest, OneByOneMapDigsNothingAndDrawsNothing) {
  VirtualMap map(1, 1, 0);
  map.ResetToRocks();
  const DrawCounter draws(6);
  RecursiveBacktrackerDiggingMapGeneratorAlgorithm().StartDigging(map, CellLocation(1, 1), 50);
  EXPECT_EQ(draws.Count(), 0);
  EXPECT_EQ(map.GetCell(CellLocation(1, 1))->Type(), CellType::Rock);
}

TEST(RecursiveBacktrackerTest, SameSeedSameMaze) {
  EXPECT_EQ(MapSignature(Dig(9, 9, CellLocation(1, 1), 30, 99)),
            MapSignature(Dig(9, 9, CellLocation(1, 1), 30, 99)));
  EXPECT_NE(MapSignature(Dig(9, 9, CellLocation(1, 1), 30, 99)),
            MapSignature(Dig(9, 9, CellLocation(1, 1), 30, 98)));
}

TEST(RecursiveBacktrackerTest, ExhaustedWayBackGoesOnFromAnUnvisitedPosition) {
  // The middle column is visited beforehand, which cuts the map in two: the way back runs out
  // on the west side and digging carries on in the east.
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  for (std::int32_t y : {1, 3, 5}) map.MarkAsVisited(CellLocation(3, y));
  Random::Instance().Initialize(4);
  RecursiveBacktrackerDiggingMapGeneratorAlgorithm().StartDigging(map, CellLocation(1, 1), 0);
  EXPECT_TRUE(map.AllCellsVisited());
  for (std::int32_t y : {1, 3, 5}) {
    EXPECT_EQ(map.GetCell(CellLocation(1, y))->Type(), CellType::CorridorFloor);
    EXPECT_EQ(map.GetCell(CellLocation(3, y))->Type(), CellType::Rock);
    EXPECT_EQ(map.GetCell(CellLocation(5, y))->Type(), CellType::CorridorFloor);
  }
}

}  // namespace
}  // namespace DungeonGenerator
