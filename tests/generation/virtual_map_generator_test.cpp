#include "generation/virtual_map_generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log.h"
#include "generation/virtual_map_generator_errors.h"
#include "model/mersenne_twister.h"
#include "model/random.h"
#include "tests/generation/generation_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::CarvePath;
using testing::DrawCounter;

// Carves, without drawing, a snake through every floor position, column by column; on an upper
// storey it starts at the position below's end, as the algorithms must.
class SnakeGenerator : public VirtualMapGenerator {
 public:
  void GenerateWithAlgorithm(VirtualMap& map, VirtualMap* /*vmapBelow*/) override {
    map.ResetToRocks();
    std::vector<CellLocation> path;
    for (std::int32_t i = 0; i < map.ActualWidth(); ++i) {
      for (std::int32_t j = 0; j < map.ActualHeight(); ++j) {
        // Odd columns run from top to bottom so that consecutive path positions are neighbours:
        // with height 3, column 0 visits rows 0, 1, 2 and column 1 visits rows 2, 1, 0.
        const std::int32_t row = i % 2 == 0 ? j : map.ActualHeight() - 1 - j;
        // Floor positions sit at odd grid coordinates, with walls and passages between them, so
        // position 2 lands on coordinate 5.
        path.push_back(CellLocation(2 * i + 1, 2 * row + 1));
      }
    }
    CarvePath(map, path);
    // CreateRocks passes over cells that were not visited, so the path is marked for that step to
    // consider it.
    for (CellLocation l : path) map.MarkAsVisited(l);
  }
};

// A straight corridor from (1, 1) eastwards over every floor position of a W x 1 map.
class CorridorGenerator : public VirtualMapGenerator {
 public:
  void GenerateWithAlgorithm(VirtualMap& map, VirtualMap* /*vmapBelow*/) override {
    map.ResetToRocks();
    std::vector<CellLocation> path;
    for (std::int32_t i = 0; i < map.ActualWidth(); ++i) path.push_back(CellLocation(2 * i + 1, 1));
    CarvePath(map, path);
    for (CellLocation l : path) map.MarkAsVisited(l);
  }
};

TEST(VirtualMapGeneratorTest, DefaultsAreTheDocumentedOnes) {
  const VirtualMapGenerator g;
  EXPECT_FALSE(g.verbose);
  EXPECT_FALSE(g.createStartAndEnd);
  EXPECT_FALSE(g.forceStartAndEndInRooms);
  EXPECT_EQ(g.minimumDistanceBetweenStartAndEnd, 0.0f);
  EXPECT_EQ(g.maximumDistanceBetweenStartAndEnd, 100.0f);
}

TEST(VirtualMapGeneratorTest, InitialiseSetsOnlyTheRoomFlag) {
  VirtualMapGenerator g;
  g.Initialise(true);
  EXPECT_TRUE(g.forceStartAndEndInRooms);
  EXPECT_FALSE(g.createStartAndEnd);
}

TEST(VirtualMapGeneratorTest, InitialiseSeedSeedsTheSharedSourceAndReturnsTheSeedAsUnsigned) {
  VirtualMapGenerator g;
  for (std::int32_t seed : {0, 42, -1}) {
    EXPECT_EQ(g.InitialiseSeed(true, seed), static_cast<std::uint32_t>(seed));
    MersenneTwister reference(seed);
    EXPECT_EQ(Random::Instance().Next(0, 999), reference.Next(0, 999));
  }
  EXPECT_EQ(g.InitialiseSeed(true, -1), 4294967295u);
  const std::uint32_t drawnSeed = g.InitialiseSeed(false, 7);
  MersenneTwister reference(static_cast<std::int32_t>(drawnSeed));
  EXPECT_EQ(Random::Instance().Next(0, 999), reference.Next(0, 999));
}

TEST(VirtualMapGeneratorTest, NoStoreysGiveAnEmptyListWithoutDrawing) {
  SnakeGenerator g;
  for (std::int32_t n : {0, -3}) {
    const DrawCounter draws(5);
    EXPECT_TRUE(g.GenerateAllMaps(4, 4, n).empty());
    EXPECT_EQ(draws.Count(), 0);
  }
}

TEST(VirtualMapGeneratorTest, ThreeStoreysChainStartsAndEndsWithOneDraw) {
  SnakeGenerator g;
  // A minimum of 0 would allow an exit on top of its own entrance; half of the longest walk keeps
  // the two apart.
  g.minimumDistanceBetweenStartAndEnd = 50.0f;
  const DrawCounter draws(11);
  const auto maps = g.GenerateAllMaps(3, 3, 3);
  // Only the ground entrance costs a draw: upper entrances are taken from the end below, and exits
  // are found by distance.
  EXPECT_EQ(draws.Count(), 1);
  ASSERT_EQ(maps.size(), 3u);
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(maps[i]->storey_number, i);
    EXPECT_EQ(maps[i]->Width(), 7);
    EXPECT_TRUE(maps[i]->start.isValid());
    EXPECT_TRUE(maps[i]->end.isValid());
    EXPECT_EQ(maps[i]->root, maps[i]->start);
  }
  EXPECT_EQ(maps[1]->start, maps[0]->end);
  EXPECT_EQ(maps[2]->start, maps[1]->end);
  // The snake's two ends are its only dead ends: the ground entrance is one of them.
  EXPECT_TRUE(maps[0]->start == CellLocation(1, 1) || maps[0]->start == CellLocation(5, 5));
}

TEST(VirtualMapGeneratorTest, GroundEntranceIsDrawnAmongDeadEnds) {
  CorridorGenerator g;
  for (std::int32_t seed : {1, 2, 3, 4, 5, 6}) {
    MersenneTwister reference(seed);
    Random::Instance().Initialize(seed);
    const auto map = g.Generate(5, 1, 0, nullptr);
    // The corridor's dead ends are its first position, (1, 1), and its fifth, at x = 2 * 4 + 1 =
    // 9, so a single draw from 0 to 1 decides, with 0 meaning the first.
    const CellLocation expected = reference.Next(0, 1) == 0 ? CellLocation(1, 1) : CellLocation(9, 1);
    EXPECT_EQ(map->start, expected) << seed;
  }
}

TEST(VirtualMapGeneratorTest, WithoutDeadEndsOrRoomsTheEntranceIsDrawnFromAllWalkablePositions) {
  // A ring through the four floor positions of a 2 x 2 map has no dead end.
  class RingGenerator : public VirtualMapGenerator {
   public:
    void GenerateWithAlgorithm(VirtualMap& map, VirtualMap*) override {
      map.ResetToRocks();
      CarvePath(map, {CellLocation(1, 1), CellLocation(1, 3), CellLocation(3, 3), CellLocation(3, 1),
                      CellLocation(1, 1)});
    }
  } g;
  // The order matters, because the draw is an index into the positions taken column by column: (1,
  // 3) comes before (3, 1), so a draw of 1 means (1, 3).
  const std::vector<CellLocation> walkable = {CellLocation(1, 1), CellLocation(1, 3), CellLocation(3, 1),
                                              CellLocation(3, 3)};
  for (std::int32_t seed : {10, 20, 30, 40, 50}) {
    MersenneTwister reference(seed);
    Random::Instance().Initialize(seed);
    const auto map = g.Generate(2, 2, 0, nullptr);
    EXPECT_EQ(map->start, walkable[static_cast<std::size_t>(reference.Next(0, 3))]) << seed;
  }
}

// Start forced to (1, 1) by a storey below ending there; the corridor's distances from it are
// 0 to 9, so the longest walk is 9.
struct LimitCase {
  // Both limits are percentages of the longest walk from the entrance, not distances. A minimum
  // above 100 asks for more than any position can offer.
  float minimum;
  float maximum;
  CellLocation expectedEnd;
  // True when no position meets the limits, in which case an exit is still chosen and a warning
  // logged.
  bool warns;
};

class ExitLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ExitLimitsTest, ExitIsTheFirstCandidateWithinTheLimits) {
  const LimitCase c = GetParam();
  CorridorGenerator g;
  g.minimumDistanceBetweenStartAndEnd = c.minimum;
  g.maximumDistanceBetweenStartAndEnd = c.maximum;
  VirtualMap below(10, 1, 0);
  // The storey below stays uncarved; its end is enough to pin the entrance to (1, 1) without a
  // draw.
  below.end = CellLocation(1, 1);
  engine::LogCapture log;
  const DrawCounter draws(3);
  const auto map = g.Generate(10, 1, 1, &below);
  EXPECT_EQ(draws.Count(), 0);
  EXPECT_EQ(map->start, CellLocation(1, 1));
  // Candidates are tried from the low end of x, and distance d lies at x = 2 * d + 1, so distance
  // 4 is (9, 1) and distance 8 is (17, 1).
  EXPECT_EQ(map->end, c.expectedEnd);
  EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Couldn't find a cell distant"), c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    LongestWalkOfNine, ExitLimitsTest,
    ::testing::Values(LimitCase{50, 100, CellLocation(9, 1), false},     // 4.5 -> 4: distance 4 qualifies
                      LimitCase{0, 100, CellLocation(1, 1), false},      // the defaults take the first
                      LimitCase{100, 100, CellLocation(19, 1), false},   // only the farthest
                      LimitCase{45, 45, CellLocation(9, 1), false},      // 4.05: 4 to 5
                      LimitCase{95, 100, CellLocation(17, 1), false},    // 8.55 -> 8
                      LimitCase{200, 300, CellLocation(19, 1), true}));  // none: the nearest, warned

TEST(VirtualMapGeneratorTest, EntranceForcedIntoRoomsWithoutRoomsIsLoggedAfterOneDraw) {
  SnakeGenerator g;
  // The snake carves corridors only, so demanding rooms leaves no candidate for the entrance.
  g.forceStartAndEndInRooms = true;
  engine::LogCapture log;
  const DrawCounter draws(8);
  const auto maps = g.GenerateAllMaps(3, 2, 1);
  // The draw is spent even with nothing to choose from, so a failed search still moves the random
  // sequence on by one.
  EXPECT_EQ(draws.Count(), 1);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot find a suitable entrance!"));
  // A single storey without an entrance is returned, not thrown: callers have to check start, end
  // and root for INVALID.
  EXPECT_EQ(maps[0]->start, CellLocation::INVALID);
  EXPECT_EQ(maps[0]->end, CellLocation::INVALID);
  EXPECT_EQ(maps[0]->root, CellLocation::INVALID);
}

TEST(VirtualMapGeneratorTest, StoreyAboveOneWithoutExitStopsWithAnErrorNamingTheStorey) {
  SnakeGenerator g;
  g.forceStartAndEndInRooms = true;
  engine::LogCapture log;
  // Storey 0 finds no entrance and therefore has no end, which leaves storey 1 nowhere to start,
  // and the whole call throws. The exception is caught by hand because its storey number and
  // message are inspected.
  try {
    g.GenerateAllMaps(3, 2, 3);
    FAIL() << "expected StoreyWithoutStartError";
  } catch (const StoreyWithoutStartError& e) {
    EXPECT_EQ(e.Storey(), 1);
    EXPECT_NE(std::string(e.what()).find("storey 1"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("storey 0"), std::string::npos) << e.what();
  }
}

TEST(VirtualMapGeneratorTest, StoreyBelowEndingOffTheFloorGridIsRefusedBeforeCarving) {
  SnakeGenerator g;
  // Floor positions have odd coordinates, and the grid of a 3 x 3 map runs from 0 to 6: (0, 0) is
  // a column, (2, 1) is a passage, and the last two lie outside.
  for (CellLocation end :
       {CellLocation(0, 0), CellLocation(2, 1), CellLocation(9, 9), CellLocation(-1, -1)}) {
    VirtualMap below(3, 3, 4);
    below.end = end;
    const DrawCounter draws(2);
    EXPECT_THROW(g.Generate(3, 3, 5, &below), StoreyWithoutStartError) << end.ToString();
    EXPECT_EQ(draws.Count(), 0);
  }
}

TEST(VirtualMapGeneratorTest, CreateRocksTurnsOnlyVisitedEnclosedPositionsToRock) {
  VirtualMap map(3, 1, 0);
  map.ResetToRocks();
  CarvePath(map, {CellLocation(1, 1), CellLocation(3, 1), CellLocation(5, 1)});
  // Closes the passage that the path opened between (3, 1) and (5, 1). The last position is now
  // walled in on every side, while the first two still open onto each other.
  map.CreateWall(CellLocation(5, 1), DirectionType::West);
  for (CellLocation l : {CellLocation(1, 1), CellLocation(3, 1), CellLocation(5, 1)}) map.MarkAsVisited(l);
  VirtualMapGenerator().CreateRocks(map);
  EXPECT_EQ(map.GetCell(CellLocation(1, 1))->Type(), CellType::CorridorFloor);
  EXPECT_EQ(map.GetCell(CellLocation(3, 1))->Type(), CellType::CorridorFloor);
  EXPECT_EQ(map.GetCell(CellLocation(5, 1))->Type(), CellType::Rock);

  // An enclosed position that was never visited is left alone.
  VirtualMap other(3, 1, 0);
  other.ResetToRocks();
  CarvePath(other, {CellLocation(1, 1), CellLocation(3, 1), CellLocation(5, 1)});
  other.CreateWall(CellLocation(5, 1), DirectionType::West);
  VirtualMapGenerator().CreateRocks(other);
  EXPECT_EQ(other.GetCell(CellLocation(5, 1))->Type(), CellType::CorridorFloor);
}

TEST(VirtualMapGeneratorTest, VerboseLogsTheRocksStep) {
  SnakeGenerator g;
  engine::LogCapture log;
  Random::Instance().Initialize(1);
  g.Generate(2, 2, 0, nullptr);
  // The silent run has to come first: the capture keeps earlier lines, so a verbose run before
  // this check would spoil it.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Added rocks!"));
  g.verbose = true;
  g.Generate(2, 2, 0, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Added rocks!"));
}

TEST(VirtualMapGeneratorTest, BaseAlgorithmCarvesNothingSoNoEntranceIsFound) {
  VirtualMapGenerator g;
  engine::LogCapture log;
  const DrawCounter draws(4);
  const auto maps = g.GenerateAllMaps(2, 2, 1);
  // With no walkable position at all, the search fails just as it does when rooms are missing, and
  // it costs the same one draw.
  EXPECT_EQ(draws.Count(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot find a suitable entrance!"));
  EXPECT_EQ(maps[0]->start, CellLocation::INVALID);
}

}  // namespace
}  // namespace DungeonGenerator
