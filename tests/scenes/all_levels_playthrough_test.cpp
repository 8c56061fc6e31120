// The whole game played by a scripted player with the keyboard and the mouse: from a fresh
// installation through the menu into level 1, along each level's own plan (start, key, first
// candy, exit) through the key-locked door, "Next Level" after each, and from level 20 through
// the credits back to the menu, with every level unlocked on the way. (The sanitizer build plays
// levels 1, 2, 13 and 20 and puts the player on the other levels' exits.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/preferences_current.h"
#include "scenes/level_table.h"
#include "tests/scenes/scene_fixture.h"
#include "tests/scenes/scripted_player.h"

namespace Dreadmere::testing {
namespace {

using engine::Vector3;

class AllLevels : public GameFixture {
 protected:
  void StepUntil(int scene, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames && ActiveScene() != scene; ++i) game().app().Step();
  }

  std::vector<Vector3> PlanRoute() {
    std::vector<Vector3> points;
    for (GridCell c : Layout()->plan.route) points.push_back(Layout()->WorldOf(c));
    return points;
  }
};

TEST_F(AllLevels, AScriptedPlayerFollowingEachLevelsPlanCompletesAllTwentyLevels) {
  NewGame();
  ASSERT_TRUE(game().Start());
  game().app().Step();
  Press("Start");
  Press("1");
  StepUntil(1);
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(ActiveScene(), level);
    game().app().Step();
    ASSERT_NE(Layout(), nullptr);
    ASSERT_TRUE(Layout()->plan.locked);
    if (kSanitizedBuild && level != 1 && level != 2 && level != 13 && level != kLastLevel) {
      // Not played in the slow build: straight to the exit, to keep the chain of levels going.
      Player()->transform().SetPosition(Layout()->WorldOf(Layout()->plan.exit));
      LevelManagement::KeyNum = 1;
      for (int i = 0; i < 10 && !LevelManagement::EndLevel; ++i) game().app().Step();
    }
    ScriptedPlayer player(game());
    const ScriptedPlayer::Outcome outcome = player.Follow(PlanRoute());
    ASSERT_EQ(outcome, ScriptedPlayer::Outcome::LevelEnded)
        << ToString(outcome) << " " << player.stuckReason << " health " << LevelManagement::currentHealth
        << " keys " << LevelManagement::KeyNum << " after " << player.framesPlayed << " frames\n"
        << player.hits;
    EXPECT_EQ(LevelManagement::KeyNum, 1) << "the exit lies behind the key-locked door";
    for (int i = 0; i < 10 && !game().app().gui().LastPassHasText("Level Complete!"); ++i)
      game().app().Step();
    ASSERT_TRUE(game().app().gui().LastPassHasText("Level Complete!"));
    RecordProperty("level" + std::to_string(level) + "_lowest_health", player.lowestHealth);
    RecordProperty("level" + std::to_string(level) + "_health_lost", player.healthLost);
    std::printf("level %2d: health lost %3d, lowest %3d, %d hits\n", level, player.healthLost,
                player.lowestHealth,
                static_cast<int>(std::count(player.hits.begin(), player.hits.end(), '\n')));
    if (level < kLastLevel) {
      Press("Next Level");
      StepUntil(level + 1);
    } else {
      Press("Continue");
      StepUntil(21);
    }
  }
  ASSERT_EQ(ActiveScene(), 21);
  EXPECT_EQ(engine::CurrentPreferences().GetString("Save19"), "1") << "level 20 unlocked";
  // Every level's best score is kept ("Save20" to "Save39").
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    const std::string best = engine::CurrentPreferences().GetString("Save" + std::to_string(19 + level), "0");
    EXPECT_GT(std::stod(best), 0.0) << "level " << level;
  }
  StepUntil(0, 60 * 60);
  EXPECT_EQ(ActiveScene(), 0);
}

}  // namespace
}  // namespace Dreadmere::testing
