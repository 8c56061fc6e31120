// The plan of a level's content from its walk: the exit behind the only way into its part with
// the key-locked door there, the key before it, candies off the way to the key, cauldrons where
// they block nobody, and skeletons clear of the start and of the key-locked door.

#include "scenes/level_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Dreadmere {
namespace {

using Piece = LevelWalk::Piece;

// A corridor of eight floor positions along x at y = 1 with a dead-end branch of three up from
// the third one and a dead end of one up from the fifth:
//   (5,7)
//   (5,5)
//   (5,3)       (9,3)
//   (1,1) (3,1) (5,1) (7,1) (9,1) (11,1) (13,1) (15,1)
LevelWalk BranchedCorridor() {
  LevelWalk walk(17, 9);
  for (int x = 1; x <= 15; x += 2) walk.Mark({x, 1}, Piece::Floor);
  walk.Mark({9, 3}, Piece::Floor);
  walk.Mark({5, 3}, Piece::Floor);
  walk.Mark({5, 5}, Piece::Floor);
  walk.Mark({5, 7}, Piece::Floor);
  return walk;
}

bool Has(const std::vector<GridCell>& list, GridCell c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

TEST(LevelPlan, TheExitLiesBehindTheDeepestOnlyWayAndTheKeyBeforeIt) {
  LevelSettings settings;
  settings.level = 5;
  settings.candies = 1;
  settings.cauldrons = 1;
  settings.skeletons = 1;
  const LevelWalk walk = BranchedCorridor();
  const LevelPlan plan = PlanLevel(walk, {1, 1}, settings);
  ASSERT_TRUE(plan.valid);
  ASSERT_TRUE(plan.locked);
  EXPECT_EQ(plan.exit, (GridCell{15, 1}));
  EXPECT_EQ(plan.lockPassage, (GridCell{14, 1}));
  // The key lies at the end of the branch: 5 steps from the start and 7 from the door, where the
  // corridor's far end next to the door would be 6 and 0.
  EXPECT_EQ(plan.key, (GridCell{5, 7}));
  // The key side stays open without the key; the exit only with it.
  EXPECT_GE(walk.Distances(plan.start, plan.ClosedFor(false))[static_cast<std::size_t>(walk.Index(plan.key))],
            0);
  EXPECT_LT(
      walk.Distances(plan.start, plan.ClosedFor(false))[static_cast<std::size_t>(walk.Index(plan.exit))], 0);
  EXPECT_GE(walk.Distances(plan.start, plan.ClosedFor(true))[static_cast<std::size_t>(walk.Index(plan.exit))],
            0);

  // Candies stay off the way from the start to the key.
  const std::vector<GridCell> keyWay = walk.Path(plan.start, plan.key);
  ASSERT_EQ(plan.candies.size(), 1u);
  for (GridCell c : plan.candies) EXPECT_FALSE(Has(keyWay, c)) << c.x << "," << c.y;

  // The cauldron takes the other dead end, where nobody needs to pass.
  ASSERT_EQ(plan.cauldrons.size(), 1u);
  EXPECT_FALSE(Has(keyWay, plan.cauldrons[0]));
  EXPECT_EQ(walk.Steps(plan.cauldrons[0]).size(), 1u);

  // Skeletons keep out of the key-locked door's reach, and none stands where every way passes
  // (in this corridor that is everywhere but the side branch the cauldron takes).
  const LevelWalk::Closed keepOut = plan.SkeletonsClosed();
  for (const SkeletonPatrol& patrol : plan.skeletons)
    for (GridCell w : patrol.waypoints) {
      EXPECT_FALSE(Has(keepOut.floors, w)) << w.x << "," << w.y;
      EXPECT_TRUE(walk.IsFloorPosition(w));
    }
  EXPECT_EQ(plan.BlockingPatrols(walk), 0);
  // The route of the tutorial runs from the start over the key to the exit.
  ASSERT_FALSE(plan.route.empty());
  EXPECT_EQ(plan.route.front(), plan.start);
  EXPECT_EQ(plan.route.back(), plan.exit);
  EXPECT_TRUE(Has(plan.route, plan.key));
}

TEST(LevelPlan, ARoutePatrolCrossesTheWayFromASideBranchAndNoSkeletonStandsWhereAllMustPass) {
  LevelSettings settings;
  settings.candies = 0;
  settings.cauldrons = 0;
  settings.skeletons = 3;
  settings.routeSkeletons = 1;
  const LevelWalk walk = BranchedCorridor();
  const LevelPlan plan = PlanLevel(walk, {1, 1}, settings);
  ASSERT_TRUE(plan.valid);
  // The only place off every way the player must take is the short branch at (9,3): the route
  // patrol walks from there across the corridor and back; no other skeleton finds room.
  ASSERT_EQ(plan.skeletons.size(), 1u);
  EXPECT_EQ(plan.skeletons[0].waypoints[0], (GridCell{9, 3}));
  EXPECT_EQ(plan.skeletons[0].waypoints[1], (GridCell{9, 1}));
  EXPECT_EQ(plan.RouteCrossings(walk), 1);
  EXPECT_EQ(plan.BlockingPatrols(walk), 0);
  const std::vector<GridCell> must = plan.MustPass(walk);
  EXPECT_TRUE(Has(must, GridCell{7, 1}));
  EXPECT_FALSE(Has(must, GridCell{9, 3}));
}

TEST(LevelPlan, AStartOffTheFloorFallsBackToTheFirstFloorPosition) {
  const LevelWalk walk = BranchedCorridor();
  const LevelPlan plan = PlanLevel(walk, {-1, -1}, LevelSettings{});
  ASSERT_TRUE(plan.valid);
  EXPECT_EQ(plan.start, (GridCell{1, 1}));
}

TEST(LevelPlan, AWalkWithoutFloorGivesNoPlan) {
  EXPECT_FALSE(PlanLevel(LevelWalk(5, 5), {1, 1}, LevelSettings{}).valid);
  EXPECT_FALSE(PlanLevel(LevelWalk(), {1, 1}, LevelSettings{}).valid);
}

TEST(LevelPlan, ALoopWithoutAnOnlyWayLeavesTheExitOpen) {
  LevelWalk loop(5, 5);
  for (GridCell c : {GridCell{1, 1}, GridCell{3, 1}, GridCell{1, 3}, GridCell{3, 3}})
    loop.Mark(c, Piece::Floor);
  const LevelPlan plan = PlanLevel(loop, {1, 1}, LevelSettings{});
  ASSERT_TRUE(plan.valid);
  EXPECT_FALSE(plan.locked);
  EXPECT_EQ(plan.exit, (GridCell{3, 3}));
}

}  // namespace
}  // namespace Dreadmere
