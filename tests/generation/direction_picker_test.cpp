/*
 * Checks how DirectionPicker chooses the next heading from a floor position, both while digging
 * and while linking. Floor positions lie two cells apart, so North of (3, 3) is (3, 5) and the
 * cell between them is the passage. The constructor fills directionsPicked, and GetNextDirection
 * then chooses among those headings, drawing from the process-wide random source when there is a
 * real choice. The tests seed that source through DrawCounter and replay the same seed on a
 * separate MersenneTwister, so that both the chosen heading and the number of draws can be
 * compared.
 */
#include "generation/direction_picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "model/mersenne_twister.h"
#include "model/random.h"
#include "tests/generation/generation_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::CarvePath;
using testing::DrawCounter;
constexpr DirectionType N = DirectionType::North;
constexpr DirectionType E = DirectionType::East;
constexpr DirectionType S = DirectionType::South;
constexpr DirectionType W = DirectionType::West;

TEST(DirectionPickerTest, DiggingCandidatesAreTheUnvisitedNeighboursInsideTheMap) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  // From the corner (1, 1), South and West would leave the map, so North to (1, 3) and East to (3,
  // 1) remain. The expected lists also fix the order N, E, S, W, on which a drawn index depends.
  EXPECT_EQ(DirectionPicker(map, CellLocation(1, 1), 0, N).directionsPicked, (std::vector{N, E}));
  EXPECT_EQ(DirectionPicker(map, CellLocation(3, 3), 0, N).directionsPicked, (std::vector{N, E, S, W}));
  map.MarkAsVisited(CellLocation(3, 5));
  map.MarkAsVisited(CellLocation(1, 3));
  const DirectionPicker picker(map, CellLocation(3, 3), 40, W);
  EXPECT_EQ(picker.directionsPicked, (std::vector{E, S}));
  EXPECT_EQ(picker.ChangeDirectionModifier, 40);
  EXPECT_EQ(picker.PreviousDirection, W);
  EXPECT_EQ(picker.PreviousLocation, CellLocation(3, 3));
  EXPECT_TRUE(picker.HasNextDirection());
  EXPECT_FALSE(DirectionPicker(VirtualMap(1, 1, 0), CellLocation(1, 1), 0, N).HasNextDirection());
}

TEST(DirectionPickerTest, LinkingCandidatesAreTheNeighboursThatAreNotRock) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  // (3, 3) joins (3, 5) and (5, 3); (1, 3) is still untouched rock with open passages, (3, 1)
  // is walled in.
  CarvePath(map, {CellLocation(3, 5), CellLocation(3, 3), CellLocation(5, 3)});
  // Carving east from (3, 1) and then walling that same passage leaves a carved position without a
  // way out, so South is missing from the list below.
  map.CreateCorridor(CellLocation(3, 1), E, 1, false);
  map.CreateWall(CellLocation(3, 1), E);
  // Without a modifier argument the picker takes 100, so the roll always turns away from an open
  // previous heading when there are other candidates.
  const DirectionPicker picker(map, CellLocation(3, 3), S);
  EXPECT_EQ(picker.ChangeDirectionModifier, 100);
  EXPECT_EQ(picker.directionsPicked, (std::vector{N, E, W}));
}

TEST(DirectionPickerTest, MustChangeDirectionRollsOncePerCall) {
  VirtualMap map(2, 2, 0);
  map.ResetToRocks();
  for (std::int32_t modifier : {0, 1, 30, 99, 100}) {
    const DirectionPicker picker(map, CellLocation(1, 1), modifier, N);
    // The reference keeps its own state, so replaying it takes nothing from the process-wide
    // source. Both start from the same seed, which here is simply the modifier.
    MersenneTwister reference(modifier);
    const DrawCounter draws(modifier);
    for (int i = 0; i < 200; ++i) {
      // Rolls run from 0 to 99, so a modifier of 30 turns on 0 to 29, a modifier of 0 cannot turn
      // and 100 must.
      const bool expected = reference.Next(0, 99) < modifier;
      ASSERT_EQ(picker.MustChangeDirection(), expected) << modifier << " " << i;
      if (modifier == 0) {
        ASSERT_FALSE(expected);
      }
      if (modifier == 100) {
        ASSERT_TRUE(expected);
      }
    }
    // Count consumes an output itself, so it is read after the loop; inside, it would shift the
    // picker's rolls against the reference.
    EXPECT_EQ(draws.Count(), 200);
  }
}

// A decision at (3, 3) of a 3 x 3 map, with some neighbours visited beforehand.
struct DecisionCase {
  const char* name;
  std::vector<CellLocation> visited;
  std::int32_t modifier;
  DirectionType previous;
  // 0 with at most one candidate, 1 when the previous heading is kept or is closed, 2 when the
  // roll turns and a second draw picks the new heading.
  std::int32_t expectedDraws;
};

class DirectionDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(DirectionDecisionTest, DrawsAsDocumentedAndPicksTheReferenceHeading) {
  const DecisionCase c = GetParam();
  for (std::int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    VirtualMap map(3, 3, 0);
    map.ResetToRocks();
    for (CellLocation l : c.visited) map.MarkAsVisited(l);
    DirectionPicker picker(map, CellLocation(3, 3), c.modifier, c.previous);
    // Copied before the decision, because a turn removes the previous heading from the picker's
    // own list.
    std::vector<DirectionType> candidates = picker.directionsPicked;

    // The documented decision, on a reference sequence.
    MersenneTwister reference(seed);
    DirectionType expected = DirectionType::None;
    if (candidates.size() == 1) {
      expected = candidates.front();
    } else if (candidates.size() > 1) {
      const auto previous = std::find(candidates.begin(), candidates.end(), c.previous);
      // The roll happens only if the previous heading is open, so the order of these two
      // conditions decides the draw count.
      if (previous != candidates.end() && reference.Next(0, 99) >= c.modifier) {
        expected = c.previous;
      } else {
        if (previous != candidates.end()) candidates.erase(previous);
        expected = candidates[static_cast<std::size_t>(
            reference.Next(0, static_cast<std::int32_t>(candidates.size()) - 1))];
      }
    }

    // Seeded after the picker is built and just before the call, so the count covers
    // GetNextDirection alone.
    const DrawCounter draws(seed);
    EXPECT_EQ(picker.GetNextDirection(map, CellLocation(3, 3)), expected) << c.name << " " << seed;
    EXPECT_EQ(draws.Count(), c.expectedDraws) << c.name << " " << seed;
    // The location is listed as blocked exactly when no heading is left.
    EXPECT_EQ(map.visitedAndBlockedCells.Contains(CellLocation(3, 3)), expected == DirectionType::None);
  }
}

// Seen from (3, 3), these visited neighbours leave just East, at (5, 3), open.
const std::vector<CellLocation> kAllButEast = {CellLocation(3, 5), CellLocation(3, 1), CellLocation(1, 3)};
const std::vector<CellLocation> kAll = {CellLocation(3, 5), CellLocation(5, 3), CellLocation(3, 1),
                                        CellLocation(1, 3)};
const std::vector<CellLocation> kNorthAndSouth = {CellLocation(3, 5), CellLocation(3, 1)};

// With East and West open, heading East and modifier 100, the roll removes East and the pick is
// Next(0, 0) over West alone, which still counts as a draw, hence 2. With a single candidate the
// modifier plays no part: East is returned even at 100.
INSTANTIATE_TEST_SUITE_P(
    Decisions, DirectionDecisionTest,
    ::testing::Values(DecisionCase{"none", kAll, 50, N, 0},
                      DecisionCase{"one candidate, the previous heading", kAllButEast, 100, E, 0},
                      DecisionCase{"one candidate, another heading", kAllButEast, 0, N, 0},
                      DecisionCase{"previous open, never turn", kNorthAndSouth, 0, E, 1},
                      DecisionCase{"previous open, always turn", kNorthAndSouth, 100, E, 2},
                      DecisionCase{"previous open, always turn, four open", {}, 100, S, 2},
                      DecisionCase{"previous closed, two open", kNorthAndSouth, 0, N, 1},
                      DecisionCase{"previous closed, four open", {}, 50, DirectionType::None, 1}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "previous open, never
      // turn" becomes "previous_open__never_turn". Two case names must not become equal this way.
      std::string name;
      for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(DirectionPickerTest, PreviousOpenWithAHalfChanceEitherKeepsItWithOneDrawOrTurnsWithTwo) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  bool kept = false;
  bool turned = false;
  for (std::int32_t seed = 0; seed < 40; ++seed) {
    // A new picker for each seed, because a turn in an earlier round would have erased East from
    // its list.
    DirectionPicker picker(map, CellLocation(3, 3), 50, E);
    const DrawCounter draws(seed);
    const DirectionType d = picker.GetNextDirection(map, CellLocation(3, 3));
    const std::int32_t n = draws.Count();
    if (d == E) {
      kept = true;
      EXPECT_EQ(n, 1);
    } else {
      turned = true;
      EXPECT_EQ(n, 2);
      EXPECT_EQ(picker.directionsPicked, (std::vector{N, S, W}));
    }
  }
  EXPECT_TRUE(kept);
  EXPECT_TRUE(turned);
}

TEST(DirectionPickerTest, ToStringNamesLocationHeadingAndCandidateCount) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  EXPECT_EQ(DirectionPicker(map, CellLocation(1, 1), 0, E).ToString(),
            "At loc (1,1) coming from East that can go to 2 direction");
}

}  // namespace
}  // namespace DungeonGenerator
