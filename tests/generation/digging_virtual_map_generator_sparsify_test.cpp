/*
 * Checks the step that thins a maze by walling off dead ends until a target number of passages is
 * gone. The target is a percentage of width times height, rounded down, and passes over the floor
 * list repeat until it is met or a pass removes nothing. Mazes are dug without loops, so their W x
 * H - 1 passages bound what can be removed. Results are measured by passage counts or by whole-map
 * signatures, with a plain reference version supplying the expected walls and their order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "generation/digging_recursive_backtracker_algorithm.h"
#include "generation/digging_virtual_map_generator.h"
#include "model/random.h"
#include "tests/generation/generation_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::CountDeadEnds;
using testing::CountOpenPassages;
using testing::DrawCounter;
using testing::MapSignature;

// Digs a maze that joins all W x H positions without loops. The global random source is seeded
// first because both the start pick and the digging draw from it; equal arguments therefore give
// equal mazes.
VirtualMap PerfectMaze(std::int32_t w, std::int32_t h, std::int32_t seed, std::int32_t modifier = 50) {
  VirtualMap map(w, h, 0);
  map.ResetToRocks();
  Random::Instance().Initialize(seed);
  RecursiveBacktrackerDiggingMapGeneratorAlgorithm().StartDigging(map, map.PickRandomUnvisitedLocation(),
                                                                  modifier);
  return map;
}

// Sparsify as written: every pass tests every floor position when it reaches it. The target is
// passed in, worked out by hand.
std::int64_t ReferenceSparsify(VirtualMap& map, std::int64_t target, const VirtualMap* below) {
  std::int64_t removed = 0;
  while (removed < target) {
    std::int64_t inPass = 0;
    // A wall changes how later positions of the same pass look: the neighbour of a position just
    // closed may itself become a dead end and go in this pass. The result thus depends on each
    // position being tested only when the loop reaches it.
    for (CellLocation l : map.DeadEndCellLocations()) {
      // The end of the storey below is where this storey is entered, so it is skipped and not
      // counted as progress.
      if (below != nullptr && l == below->end) continue;
      map.CreateWall(l, map.CalculateDeadEndCorridorDirection(l));
      ++inPass;
      // The target can be met in the middle of a pass, which must stop at once or too many
      // passages would go.
      if (++removed == target) return removed;
    }
    // Without this exit the loop would never finish once no dead end is left, or only the
    // protected one.
    if (inPass == 0) break;
  }
  return removed;
}

std::int32_t Sparsify(VirtualMap& map, std::int32_t modifier, VirtualMap* below = nullptr) {
  DiggingVirtualMapGenerator g;
  g.sparsenessModifier = modifier;
  // The removal is measured from outside, as the difference in open passages before and after the
  // call.
  const std::int32_t before = CountOpenPassages(map);
  g.Sparsify(map, below);
  return before - CountOpenPassages(map);
}

TEST(SparsifyTest, FullSparsenessWallsOffEveryPassageOfATenByFourTree) {
  VirtualMap map = PerfectMaze(10, 4, 8);
  // A tree over 40 positions has 39 passages. At 100% the target is 40, one more than exists, so
  // the run ends because no dead end is left and not because the target was met.
  ASSERT_EQ(CountOpenPassages(map), 39);
  // Built after the maze, so that the digging's own draws are not counted.
  const DrawCounter draws(1);
  EXPECT_EQ(Sparsify(map, 100), 39);
  EXPECT_EQ(draws.Count(), 0);
  EXPECT_EQ(CountDeadEnds(map), 0);
  for (CellLocation l : map.floorCells) {
    EXPECT_FALSE(map.IsDeadEnd(l, false));
    EXPECT_TRUE(map.IsSurroundedByWalls(l)) << l.ToString();
    // Walling off closes the passages around a position but leaves the position itself typed as
    // floor.
    EXPECT_EQ(map.GetCell(l)->Type(), CellType::CorridorFloor);
  }
}

// (sparseness, width, height, walls expected): the target is floor(s x W x H / 100) and a maze
// with enough dead ends reaches it.
class SparsifyTargetTest
    : public ::testing::TestWithParam<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>> {};

TEST_P(SparsifyTargetTest, RemovesExactlyTheTarget) {
  const auto [modifier, w, h, expected] = GetParam();
  for (std::int32_t seed : {1, 2, 3}) {
    VirtualMap map = PerfectMaze(w, h, seed);
    // A negative target removes nothing. The largest modifier asks for 2147483647 x 25 / 100 =
    // 536870911 walls, a product beyond 32 bits, yet only the 24 passages of a 5 x 5 tree can go.
    EXPECT_EQ(Sparsify(map, modifier), expected) << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, SparsifyTargetTest,
                         ::testing::Values(std::make_tuple(30, 8, 5, 12),  // 1200 / 100
                                           std::make_tuple(33, 3, 3, 2),   // 297 / 100, rounded down
                                           std::make_tuple(1, 9, 11, 0),   // 99 / 100
                                           std::make_tuple(1, 10, 10, 1),  // exactly 1
                                           std::make_tuple(29, 7, 7, 14),  // 1421 / 100
                                           std::make_tuple(0, 6, 6, 0),    // nothing
                                           std::make_tuple(-40, 6, 6, 0),  // non-positive: nothing
                                           std::make_tuple(std::numeric_limits<std::int32_t>::min(), 5, 5, 0),
                                           std::make_tuple(std::numeric_limits<std::int32_t>::max(), 5, 5,
                                                           24)));

TEST(SparsifyTest, VerboseLineCarriesModifierTargetAndFloorCount) {
  struct Case {
    std::int32_t modifier, w, h;
    const char* line;
  };
  // The line reports the target as computed, even when it is negative or larger than the maze.
  // Rounding goes down and not towards zero: -7 x 15 / 100 = -1.05 is shown as -2. In the last
  // case 2147483647 x 16 / 100 = 343597383.52, whose product needs 64 bits.
  for (const Case& c :
       {Case{30, 8, 5, "Sparsify: removing  30% i.e. 12 out of 40 cells\n"},
        Case{33, 3, 3, "Sparsify: removing  33% i.e. 2 out of 9 cells\n"},
        Case{-7, 3, 5, "Sparsify: removing  -7% i.e. -2 out of 15 cells\n"},
        Case{2147483647, 4, 4, "Sparsify: removing  2147483647% i.e. 343597383 out of 16 cells\n"}}) {
    VirtualMap map = PerfectMaze(c.w, c.h, 4);
    DiggingVirtualMapGenerator g;
    g.sparsenessModifier = c.modifier;
    g.verbose = true;
    ::testing::internal::CaptureStdout();
    g.Sparsify(map, nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line);
  }
}

TEST(SparsifyTest, ArrivalFromTheStoreyBelowIsNeverWalledOff) {
  // A corridor (1, 1) - (3, 1) - (5, 1); the first dead end in list order is (1, 1).
  auto corridor = [] {
    VirtualMap map(3, 1, 1);
    map.ResetToRocks();
    testing::CarvePath(map, {CellLocation(1, 1), CellLocation(3, 1), CellLocation(5, 1)});
    return map;
  };
  VirtualMap below(3, 1, 0);
  below.end = CellLocation(1, 1);

  VirtualMap unprotected = corridor();
  EXPECT_EQ(Sparsify(unprotected, 34), 1);  // target 1
  EXPECT_FALSE(unprotected.IsDeadEnd(CellLocation(1, 1), false));
  // The one wall fell between (1, 1) and (3, 1), so (5, 1) still hangs on its single passage.
  EXPECT_TRUE(unprotected.IsDeadEnd(CellLocation(5, 1), false));

  VirtualMap kept = corridor();
  // The same target of one wall now passes over the protected (1, 1) and over (3, 1), which has
  // two passages, and falls on (5, 1).
  EXPECT_EQ(Sparsify(kept, 34, &below), 1);
  EXPECT_TRUE(kept.IsDeadEnd(CellLocation(1, 1), false));
  EXPECT_TRUE(kept.IsSurroundedByWalls(CellLocation(5, 1)));

  // At full sparseness (target 3) the neighbour goes last and closes the shared passage; the
  // pass after it finds no dead end and ends with 2 removed.
  VirtualMap full = corridor();
  EXPECT_EQ(Sparsify(full, 100, &below), 2);
  EXPECT_EQ(CountDeadEnds(full), 0);
}

TEST(SparsifyTest, SameWallsInTheSameOrderAsTestingEveryPositionOfEveryPass) {
  // Walls are compared through the whole map, including the connection lists' order, which
  // records the order of the walls.
  for (std::int32_t seed = 0; seed < 12; ++seed) {
    for (std::int32_t modifier : {10, 35, 60, 90}) {
      // Widths run from 5 to 11 and heights from 3 to 11, so there are at least 15 floor positions
      // and the seed, at most 11, is itself the index of the position used as the end below.
      const std::int32_t w = 5 + seed % 7;
      const std::int32_t h = 3 + (seed * 5) % 9;
      VirtualMap expected = PerfectMaze(w, h, seed, seed * 9 % 101);
      // Both mazes are dug from the same seed and modifier, so a difference at the end can only
      // come from the sparsifying.
      VirtualMap actual = PerfectMaze(w, h, seed, seed * 9 % 101);
      VirtualMap below(w, h, 0);
      below.end = expected.floorCells[static_cast<std::size_t>(seed) % expected.floorCells.size()];
      // Even seeds protect a position; odd seeds run as if there were no storey below.
      const bool protect = seed % 2 == 0;
      // Integer division equals rounding down here because the modifiers are positive: seed 1 at
      // 35% on 6 x 8 gives 1680 / 100 = 16.
      ReferenceSparsify(expected, static_cast<std::int64_t>(modifier) * w * h / 100,
                        protect ? &below : nullptr);
      Sparsify(actual, modifier, protect ? &below : nullptr);
      ASSERT_EQ(MapSignature(actual), MapSignature(expected)) << seed << " " << modifier;
    }
  }
}

TEST(SparsifyTest, FloorListOfAnotherShapeIsWalkedPositionByPosition) {
  // A second reset lists every floor position twice; the walk then meets each one twice per pass.
  auto make = [] {
    VirtualMap map(6, 5, 0);
    map.ResetToRocks();
    // The second reset adds to the floor list instead of replacing it, so 30 positions become 60
    // entries.
    map.ResetToRocks();
    Random::Instance().Initialize(21);
    RecursiveBacktrackerDiggingMapGeneratorAlgorithm().StartDigging(map, CellLocation(1, 1), 20);
    return map;
  };
  VirtualMap expected = make();
  VirtualMap actual = make();
  // 15 is 50 x 30 / 100: the target comes from width times height, not from the length of the
  // doubled list.
  ReferenceSparsify(expected, 15, nullptr);
  Sparsify(actual, 50);
  EXPECT_EQ(MapSignature(actual), MapSignature(expected));
}

}  // namespace
}  // namespace DungeonGenerator
