#include "game/level_management.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/preferences_current.h"
#include "engine/preferences_file.h"
#include "ui/progress_store.h"

#include "tests/game/fixtures.h"

namespace Dreadmere {
namespace {

using testing::LevelFixture;
using LM = LevelManagement;

class LevelManagementTest : public LevelFixture {
 protected:
  // Reaches the exit at the current clock; the next frame completes the level.
  void ReachExit() {
    // With EndLevel set the clock no longer advances, so the score uses the time shown before this
    // frame.
    LM::EndLevel = true;
    LM::LevelComplete = true;
    app().Step();
  }
};

TEST_F(LevelManagementTest, StartResetsTheAttemptAndLoadsProgress) {
  LM::currentHealth = -40;
  LM::Lives = 7;
  LM::KeyNum = 3;
  LM::Score = 999;
  LM::EndLevel = true;
  LM::LevelComplete = false;
  LM::guiMethod = 6;
  LM::Pause = true;
  Store().SetString("Save1", "1");
  Store().SetString("Save20", "490");
  Store().SetString("Save88", "12");

  StartLevel(3);
  LevelManagement& level = *Level();

  EXPECT_EQ(LM::currentHealth, 100);
  EXPECT_EQ(LM::Lives, 1);
  EXPECT_EQ(LM::KeyNum, 0);
  EXPECT_EQ(LM::Score, 0);
  EXPECT_FALSE(LM::EndLevel);
  EXPECT_FALSE(LM::PlayerDead);
  EXPECT_EQ(LM::guiMethod, 0);
  EXPECT_FALSE(LM::Pause);
  EXPECT_EQ(LM::LevelKeyNum, 1);
  EXPECT_EQ(LM::LevelUnlock(2), 1);
  EXPECT_EQ(LM::LevelScore(1), 490.0f);
  EXPECT_EQ(LM::TopLeaderboard, 12);
  EXPECT_EQ(LM::SoundLevel, 1.0f);
  EXPECT_FALSE(level.loading);
  EXPECT_FALSE(level.Dead);

  EXPECT_EQ(level.player.get(), Player());
  EXPECT_EQ(level.fpsContoller.get(), Controller());
  ASSERT_NE(level.gameCenterObject.get(), nullptr);
  EXPECT_EQ(level.gameCenterObject->tag(), "GameCenter");
  EXPECT_NE(level.gameCenter.get(), nullptr);
  EXPECT_EQ(level.playerHitSound.get(), Player()->GetComponent<engine::AudioSource>());
  EXPECT_FALSE(HitScreen()->activeSelf());
  EXPECT_TRUE(Ads().IsInitialized());
  EXPECT_EQ(Ads().GameId(), level.gameId);
  EXPECT_FALSE(level.gameId.empty());
}

TEST_F(LevelManagementTest, EveryFrameDrivesVolumeHealthBarAndMovement) {
  StartLevel(2);
  LM::SoundLevel = 0.25f;
  LM::currentHealth = 40;
  app().Step();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
  // The bar is twice the health: 40 gives 80.
  EXPECT_EQ(Level()->PowerHeight, 80);
  EXPECT_TRUE(Controller()->canMove);

  struct Case {
    bool dead, ended, paused;
  };
  // One flag at a time, so each is shown to stop the movement by itself.
  for (const Case& k : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    LM::PlayerDead = k.dead;
    LM::EndLevel = k.ended;
    LM::Pause = k.paused;
    app().Step();
    EXPECT_FALSE(Controller()->canMove) << k.dead << k.ended << k.paused;
  }
}

TEST(LevelManagementRules, TimeRoundsHalfToEven) {
  struct Case {
    float seconds;
    int rounded;
  };
  // Exact halves go to the even neighbour: 10.5 gives 10 but 11.5 gives 12. std::round would give
  // 11 for the first.
  for (const Case& k : {Case{10.5f, 10}, Case{11.5f, 12}, Case{12.5f, 12}, Case{13.5f, 14}, Case{0.49f, 0},
                        Case{0.51f, 1}, Case{59.99f, 60}, Case{3600.0f, 3600}})
    EXPECT_EQ(LM::RoundedSeconds(k.seconds), k.rounded) << k.seconds;
}

TEST(LevelManagementRules, LevelBonusTable) {
  // Indexed by level - 1. The values do not simply rise: level 8 gives 7000 and level 9 only 1100.
  // Numbers outside 1 to 20 give 0.
  const int expected[20] = {100,  500,  900,  1500, 3500, 5500,  6000,  7000,  1100,  1300,
                            1500, 2000, 2500, 3000, 5000, 10000, 15000, 20000, 50000, 100000};
  for (int level = 1; level <= 20; ++level) EXPECT_EQ(LM::LevelBonus(level), expected[level - 1]) << level;
  EXPECT_EQ(LM::LevelBonus(0), 0);
  EXPECT_EQ(LM::LevelBonus(21), 0);
}

// Half-second frames make the clock exact: 21 frames are 10.5 s, 23 frames 11.5 s.
struct ScoreCase {
  // Includes the first frame, which StartLevel runs itself.
  int frames;
  int expectedScore;
};

class CompletionScoreTest : public LevelManagementTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(CompletionScoreTest, LevelOneWithThreeHundredCandyPoints) {
  StartLevel(1, 0.5f);
  app().Step(GetParam().frames - 1);
  ASSERT_FLOAT_EQ(Level()->time, 0.5f * GetParam().frames);
  LM::Score = 300;
  ReachExit();

  EXPECT_EQ(LM::Score, GetParam().expectedScore);
  EXPECT_TRUE(LM::EndLevel);
  EXPECT_FALSE(LM::LevelComplete);
  EXPECT_EQ(LM::LevelUnlock(2), 1);
  EXPECT_EQ(LM::LevelScore(1), static_cast<float>(GetParam().expectedScore));
  EXPECT_EQ(Ads().ShowCount(), 1);
  EXPECT_EQ(Store().GetString("Save1"), "1");
  EXPECT_EQ(Store().GetString("Save20"), std::to_string(GetParam().expectedScore));

  // The clock stopped with the completion, and End ran once.
  app().Step(4);
  EXPECT_FLOAT_EQ(Level()->time, 0.5f * GetParam().frames);
  EXPECT_EQ(LM::Score, GetParam().expectedScore);
  EXPECT_EQ(Ads().ShowCount(), 1);
}

TEST_F(LevelManagementTest, CompletionIsOnDiskAtOnceNotOnlyAtExit) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("level_management_test-" + std::to_string(::getpid()) + "-preferences.json");
  std::filesystem::remove(file);
  engine::ReplaceCurrentPreferences(std::make_unique<engine::FilePreferenceStore>("dreadmere", file));
  StartLevel(3);
  LM::Score = 300;
  ReachExit();
  ASSERT_TRUE(LM::EndLevel);

  // Read by a second store while the game's own store still lives, as a restart after a kill would.
  engine::FilePreferenceStore onDisk("dreadmere", file);
  EXPECT_EQ(onDisk.GetString("Save3"), "1");  // level 4 unlocked
  EXPECT_EQ(onDisk.GetString("Save22"), ProgressRealText(LM::LevelScore(3)));
  EXPECT_EQ(onDisk.Values().size(), 88u);
  EXPECT_FALSE(Store().HasUnsavedChanges());
  std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Examples, CompletionScoreTest,
                         ::testing::Values(ScoreCase{21, 490}, ScoreCase{23, 488}));

TEST_F(LevelManagementTest, NegativeScoreIsKeptButDoesNotReplaceABestOfZero) {
  StartLevel(1);
  Level()->startTime = 5000;
  app().Step();
  ReachExit();
  EXPECT_LT(LM::Score, 0);
  EXPECT_EQ(LM::Score, 100 - LM::RoundedSeconds(Level()->time) + 100);
  EXPECT_EQ(LM::LevelScore(1), 0.0f);
  EXPECT_EQ(Store().GetString("Save20"), "0");
  EXPECT_EQ(LM::LevelUnlock(2), 1);
}

TEST_F(LevelManagementTest, HigherStoredBestStaysAndTheUnlockIsStillSaved) {
  Store().SetString("Save23", "50000");  // best of level 4
  StartLevel(4);
  ReachExit();
  EXPECT_EQ(LM::Score, 100 - LM::RoundedSeconds(Level()->time) + 1500);
  EXPECT_EQ(LM::LevelScore(4), 50000.0f);
  EXPECT_EQ(LM::LevelUnlock(5), 1);
  EXPECT_EQ(Store().GetString("Save23"), "50000");
  EXPECT_EQ(Store().GetString("Save4"), "1");
}

TEST_F(LevelManagementTest, LevelTwentyUnlocksNothingAndAddsItsBonus) {
  StartLevel(20, 0.5f);
  ReachExit();  // 0.5 s rounds to 0
  EXPECT_EQ(LM::Score, 100 + 100000);
  EXPECT_EQ(LM::LevelScore(20), 100100.0f);
  for (int key = 1; key <= 19; ++key) EXPECT_EQ(Store().GetString("Save" + std::to_string(key)), "0") << key;
  EXPECT_EQ(Store().GetString("Save39"), "100100");
}

TEST_F(LevelManagementTest, CompletionOutsideTheLevelsOnlyScoresAndSaves) {
  // A level controller placed in the credits scene: no bonus, no unlock, no best score.
  MakeApp(0.5f);
  app().engine().RegisterScene(21, [](engine::Scene& s) {
    engine::GameObject& p = s.CreateObject("Player");
    p.SetTag("Player");
    AttachLevelUi(p.AddComponent<LevelManagement>());
  });
  ASSERT_TRUE(app().LoadScene(21));
  app().Step();
  ReachExit();
  EXPECT_EQ(LM::Score, 100);
  for (int key = 1; key <= 39; ++key) EXPECT_EQ(Store().GetString("Save" + std::to_string(key)), "0") << key;
}

TEST_F(LevelManagementTest, DeathWithOneLifeLosesTheLevel) {
  StartLevel(2);
  LM::Score = 700;
  LM::currentHealth = 20;
  Level()->Hit();
  // Hit takes 25, and health may fall below 0; the death itself is handled in the next frame.
  EXPECT_EQ(LM::currentHealth, -5);
  app().Step();

  EXPECT_TRUE(Level()->Dead);
  EXPECT_TRUE(LM::PlayerDead);
  EXPECT_EQ(LM::Lives, 0);
  EXPECT_EQ(LM::Score, 0);
  // Health is refilled even though the last life is gone, so the loss shows in Dead and Lives, not
  // in health.
  EXPECT_EQ(LM::currentHealth, 100);
  EXPECT_EQ(Level()->a, 0);
  EXPECT_FALSE(Controller()->canMove);

  const float frozen = Level()->time;
  app().Step(30);
  EXPECT_EQ(Level()->time, frozen);
  EXPECT_TRUE(Level()->Dead);
}

TEST_F(LevelManagementTest, RespawnSpendsALifeAndRestoresHealth) {
  StartLevel(2);
  LM::Lives = 3;
  LM::Score = 450;
  LM::PlayerDead = true;
  LM::currentHealth = -10;
  Level()->a = 1;
  // Called directly, with lives to spare: 3 become 2 and the player is alive again, but the score
  // is lost all the same.
  Level()->Respawn();
  EXPECT_EQ(LM::Lives, 2);
  EXPECT_EQ(LM::Score, 0);
  EXPECT_EQ(Level()->a, 0);
  EXPECT_FALSE(LM::PlayerDead);
  EXPECT_EQ(LM::currentHealth, 100);
}

TEST_F(LevelManagementTest, CandyClampsHealthAtOneHundredThenAddsScore) {
  StartLevel(2);
  struct Case {
    void (LM::*eat)();
    int healthBefore, healthAfter, score;
  };
  // Candy1, Candy2 and Candy3 add 5, 10 and 15 health. The cap works only upwards: 95 + 10 stops
  // at 100, while -30 + 15 stays at -15.
  const Case cases[] = {{&LM::Candy1, 100, 100, 100}, {&LM::Candy1, 50, 55, 100},
                        {&LM::Candy2, 95, 100, 200},  {&LM::Candy2, 20, 30, 200},
                        {&LM::Candy3, 90, 100, 300},  {&LM::Candy3, -30, -15, 300},
                        {&LM::Candy4, 60, 100, 75000}};
  for (const Case& k : cases) {
    LM::currentHealth = k.healthBefore;
    // Not 0, so the check tells adding to the score from setting it.
    LM::Score = 10;
    (Level()->*k.eat)();
    EXPECT_EQ(LM::currentHealth, k.healthAfter) << k.healthBefore;
    EXPECT_EQ(LM::Score, 10 + k.score);
  }
}

TEST_F(LevelManagementTest, HitsDoNotClamp) {
  StartLevel(2);
  LM::currentHealth = 10;
  // Hit2 takes 15, Hit 25 and PlayerHit nothing. No frame runs in between, so the death handling
  // cannot refill the health.
  Level()->Hit2();
  EXPECT_EQ(LM::currentHealth, -5);
  Level()->Hit();
  EXPECT_EQ(LM::currentHealth, -30);
  Level()->PlayerHit();
  EXPECT_EQ(LM::currentHealth, -30);
}

TEST_F(LevelManagementTest, HitOverlayShowsHalfASecondAndTheFirstRoutineHidesIt) {
  StartLevel(2, 0.1f);
  app().audio().Clear();
  Level()->Hit();
  EXPECT_TRUE(HitScreen()->activeSelf());
  ASSERT_FALSE(app().audio().events().empty());
  EXPECT_EQ(app().audio().events().back().kind, "play");
  EXPECT_EQ(app().audio().events().back().clip, "hit sound");

  app().Step(3);  // 0.3 s later
  Level()->Hit();
  EXPECT_TRUE(HitScreen()->activeSelf());
  app().Step(1);
  EXPECT_TRUE(HitScreen()->activeSelf());
  app().Step(1);  // 0.5 s after the first hit
  // The second hit is only 0.2 s old here, yet the first routine hides the overlay; a new hit does
  // not lengthen the display.
  EXPECT_FALSE(HitScreen()->activeSelf());
  // Reaches 0.8 s, which is 0.5 s after the second hit.
  app().Step(3);  // the second routine ends too and hides it again
  EXPECT_FALSE(HitScreen()->activeSelf());
  EXPECT_EQ(Level()->RoutineCount(), 0);
}

TEST_F(LevelManagementTest, StoreRoundTripThroughTwoLevels) {
  // Fresh installation: nothing stored, every progress static stays 0.
  StartLevel(1, 0.5f);
  EXPECT_EQ(LM::LevelUnlock(2), 0);
  EXPECT_TRUE(Store().Values().empty());
  app().Step(20);
  LM::Score = 300;
  ReachExit();
  EXPECT_EQ(LM::Score, 490);
  EXPECT_EQ(Store().Values().size(), 88u);
  EXPECT_EQ(Store().GetString("Save1"), "1");
  EXPECT_EQ(Store().GetString("Save20"), "490");
  EXPECT_EQ(Store().GetString("Save87"), "1");

  // The next run of the program starts with zeroed statics and finds the progress in the store.
  testing::ResetLevelStatics();
  StartLevel(2);
  EXPECT_EQ(LM::LevelUnlock(2), 1);
  EXPECT_EQ(LM::LevelScore(1), 490.0f);
  EXPECT_EQ(LM::LevelUnlock(3), 0);
}

TEST_F(LevelManagementTest, UnreadableStoredValueKeepsItsFieldAndTheRestLoads) {
  Store().SetString("Save1", "1");
  Store().SetString("Save40", "not a number");
  Store().SetString("Save88", "3");
  LM::Leaderboard(1) = 9;
  engine::LogCapture log;
  StartLevel(1);
  EXPECT_EQ(LM::LevelUnlock(2), 1);
  EXPECT_EQ(LM::Leaderboard(1), 9);
  EXPECT_EQ(LM::TopLeaderboard, 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Save40"));
  // The start went on past the load.
  EXPECT_EQ(LM::LevelKeyNum, 1);
  EXPECT_FALSE(HitScreen()->activeSelf());
  EXPECT_EQ(LM::SoundLevel, 1.0f);
}

// Every numbered progress static is a slot of its own and goes to its own key, both ways.
TEST_F(LevelManagementTest, EveryNumberedProgressStaticHasItsOwnKey) {
  for (int level = 2; level <= LM::kLevelCount; ++level) LM::LevelUnlock(level) = 1000 + level - 1;
  for (int level = 1; level <= LM::kLevelCount; ++level) {
    LM::LevelScore(level) = static_cast<float>(1000 + level + 19);
    LM::Leaderboard(level) = 1000 + level + 39;
    LM::LevelCompletion(level) = 1000 + level + 59;
  }
  StartLevel(5);
  Level()->SaveFile();
  for (int key = 1; key <= 79; ++key)
    EXPECT_EQ(Store().GetString("Save" + std::to_string(key)), std::to_string(1000 + key)) << key;

  testing::ResetLevelStatics();
  Level()->LoadFile();
  EXPECT_EQ(LM::LevelUnlock(2), 1001);
  EXPECT_EQ(LM::LevelUnlock(20), 1019);
  EXPECT_EQ(LM::LevelScore(1), 1020.0f);
  EXPECT_EQ(LM::LevelScore(20), 1039.0f);
  EXPECT_EQ(LM::Leaderboard(1), 1040);
  EXPECT_EQ(LM::Leaderboard(20), 1059);
  EXPECT_EQ(LM::LevelCompletion(1), 1060);
  EXPECT_EQ(LM::LevelCompletion(20), 1079);
}

TEST_F(LevelManagementTest, NumbersOutsideTheLevelsHaveNoProgressStatic) {
  EXPECT_THROW(LM::LevelUnlock(1), std::out_of_range);
  EXPECT_THROW(LM::LevelUnlock(21), std::out_of_range);
  EXPECT_THROW(LM::LevelScore(0), std::out_of_range);
  EXPECT_THROW(LM::LevelScore(21), std::out_of_range);
  EXPECT_THROW(LM::Leaderboard(0), std::out_of_range);
  EXPECT_THROW(LM::LevelCompletion(21), std::out_of_range);
  EXPECT_NE(&LM::LevelScore(1), &LM::LevelScore(20));
}

// The level controller knows its screens and its store only through what it is given: without
// them it draws nothing, and it says so instead of losing progress in silence.
TEST_F(LevelManagementTest, WithoutItsUiTheLevelDrawsNothingAndReportsTheMissingStore) {
  MakeApp(0.5f);
  app().engine().RegisterScene(4, [](engine::Scene& s) {
    engine::GameObject& p = s.CreateObject("Player");
    p.SetTag("Player");
    p.AddComponent<LevelManagement>();
  });
  engine::LogCapture log;
  ASSERT_TRUE(app().LoadScene(4));
  app().Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no progress keeper"));
  EXPECT_TRUE(gui().lastPass().empty());
  ReachExit();
  EXPECT_TRUE(LM::EndLevel);
  EXPECT_EQ(LM::LevelUnlock(5), 1);
  EXPECT_TRUE(Store().Values().empty());
}

}  // namespace
}  // namespace Dreadmere
