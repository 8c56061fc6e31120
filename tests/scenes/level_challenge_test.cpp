// The challenge of all twenty levels, worked out from their plans, one row per level: how much of
// the floor the start reaches, how many skeleton patrols stand on ways the player must take for
// their whole cycle (none may), and how many patrols cross the shortest way from the start over
// the key to the exit (at least one from level 3 on, never fewer than in an earlier theme).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "scenes/level_table.h"
#include "scenes/level_themes.h"
#include "tests/scenes/scene_fixture.h"

namespace Dreadmere::testing {
namespace {

struct ChallengeRow {
  int level = 0;
  int floor = 0;
  int reached = 0;
  int blocking = 0;
  int crossings = 0;
  int skeletons = 0;
};

class LevelChallenge : public GameFixture {};

TEST_F(LevelChallenge, EveryLevelIsReachableUnblockedAndItsPatrolCrossingsRiseByTheme) {
  NewGame();
  std::vector<ChallengeRow> rows;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    ASSERT_TRUE(game().Start(level));
    game().app().Step();
    ASSERT_NE(Layout(), nullptr);
    const LevelWalk& walk = Layout()->walk;
    const LevelPlan& plan = Layout()->plan;
    ChallengeRow row;
    row.level = level;
    const std::vector<int> distance = walk.Distances(plan.start, plan.ClosedFor(true));
    for (int x = 1; x < walk.width(); x += 2)
      for (int y = 1; y < walk.height(); y += 2)
        if (walk.IsFloorPosition({x, y})) {
          ++row.floor;
          if (distance[static_cast<std::size_t>(walk.Index({x, y}))] >= 0) ++row.reached;
        }
    row.blocking = plan.BlockingPatrols(walk);
    row.crossings = plan.RouteCrossings(walk);
    row.skeletons = static_cast<int>(plan.skeletons.size());
    rows.push_back(row);
  }
  std::printf("level  floor  reached  share  skeletons  blocking  crossing\n");
  for (const ChallengeRow& r : rows)
    std::printf("%5d  %5d  %7d  %4.0f%%  %9d  %8d  %8d\n", r.level, r.floor, r.reached,
                100.0 * r.reached / std::max(r.floor, 1), r.skeletons, r.blocking, r.crossings);

  int previousThemeMost = 0;
  for (int theme = 0; theme < kThemeCount; ++theme) {
    int least = 1 << 20, most = 0;
    for (int i = 0; i < kLevelsPerTheme; ++i) {
      const ChallengeRow& r = rows[static_cast<std::size_t>(theme * kLevelsPerTheme + i)];
      SCOPED_TRACE("level " + std::to_string(r.level));
      EXPECT_GE(r.reached * 10, r.floor * 9) << "less than 90 % of the floor reached";
      EXPECT_EQ(r.blocking, 0);
      if (r.level >= 3) {
        EXPECT_GE(r.crossings, 1);
        least = std::min(least, r.crossings);
      }
      most = std::max(most, r.crossings);
    }
    EXPECT_GE(least, previousThemeMost) << "theme " << theme + 1 << " crosses fewer than the one before";
    previousThemeMost = most;
  }
}

}  // namespace
}  // namespace Dreadmere::testing
