// Playthroughs of the whole game on the headless backend: from a fresh installation through the
// menu into level 1 with its tutorial, walking the level's own route to the key, a candy and the
// exit, the level-complete screen and its score, on into level 2 and back to the menu; dying to
// a skeleton and replaying; the last level through the credits back to the menu; and a restart
// of the program keeping the unlocks in the preference file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/character_controller.h"
#include "engine/character_controller_first_person.h"
#include "engine/collider.h"
#include "engine/physics_world.h"
#include "engine/preferences_file.h"
#include "game/skeleton_script.h"
#include "scenes/dreadmere_scenes.h"
#include "tests/scenes/scene_fixture.h"
#include "tests/support/scratch_folder.h"

namespace Dreadmere::testing {
namespace {

using engine::Vector3;

class Playthrough : public GameFixture {
 protected:
  int ButtonsWithText(const std::string& text) {
    int n = 0;
    for (const auto& c : game().app().gui().lastPass())
      if (c.kind == engine::GuiCommandKind::Button && c.text == text) ++n;
    return n;
  }
  bool OnScreen(const std::string& text) { return game().app().gui().LastPassHasText(text); }

  // Walks the player along the points at the controller's speed while it is allowed to move.
  // Stops at the last point, when the level ends or when a dialog asks to continue; false when
  // the frame budget ran out first.
  bool Walk(const std::vector<Vector3>& points, int maxFrames = 20000) {
    std::size_t next = 0;
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (LevelManagement::EndLevel || OnScreen("Continue")) return true;
      engine::GameObject* player = Player();
      if (!player) return false;
      auto* controller = player->GetComponent<engine::FirstPersonController>();
      auto* body = player->GetComponent<engine::CharacterController>();
      while (next < points.size()) {
        Vector3 to = points[next] - player->transform().position();
        to.y = 0;
        if (to.Magnitude() > 0.05f) break;
        ++next;
      }
      if (next == points.size()) return true;
      scoreBeforeLastFrame = LevelManagement::Score;
      healthBeforeLastFrame = LevelManagement::currentHealth;
      if (controller->canMove) {
        Vector3 to = points[next] - player->transform().position();
        to.y = 0;
        const float stride = controller->speed * game().app().engine().time().deltaTime;
        const float length = to.Magnitude();
        if (length > 0) body->Move(to * (std::min(stride, length) / length));
      }
      game().app().Step();
    }
    if (engine::GameObject* player = Player()) {
      const Vector3 p = player->transform().position();
      ADD_FAILURE() << "stuck at " << p.x << " " << p.z << " on the way to point " << next << " of "
                    << points.size() << " (" << points[next].x << " " << points[next].z << ")";
      std::vector<engine::PhysicsWorld::ShapeHit> hits;
      game().physics().OverlapBox({p + Vector3{0, 1, 0}, {0.5f, 0.8f, 0.5f}}, false, player, hits);
      for (const auto& hit : hits)
        ADD_FAILURE() << "in the way: " << hit.collider->gameObject().name() << " under "
                      << (hit.collider->transform().parent()
                              ? hit.collider->transform().parent()->gameObject().name()
                              : "")
                      << " " << hit.bounds.center.x << " " << hit.bounds.center.y << " "
                      << hit.bounds.center.z << " ext " << hit.bounds.extents.x << " " << hit.bounds.extents.y
                      << " " << hit.bounds.extents.z;
    }
    return false;
  }

  // The level's score and health just before the last frame Walk ran: the frame in which the
  // exit is entered also completes the level.
  int scoreBeforeLastFrame = 0;
  int healthBeforeLastFrame = 0;

  std::vector<Vector3> Points(const std::vector<GridCell>& cells) {
    std::vector<Vector3> points;
    for (GridCell c : cells) points.push_back(Layout()->WorldOf(c));
    return points;
  }

  // The piece of level 1's route from the first time it reaches one cell to the first time after
  // that it reaches another.
  std::vector<GridCell> Leg(GridCell from, GridCell to) {
    const auto& route = Layout()->plan.route;
    const auto begin = std::find(route.begin(), route.end(), from);
    const auto end = std::find(begin, route.end(), to);
    return {begin, end == route.end() ? end : end + 1};
  }

  void StepUntil(int scene, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames && ActiveScene() != scene; ++i) game().app().Step();
  }

  void OpenLevelSelect() {
    ASSERT_EQ(ActiveScene(), 0);
    game().app().Step();
    Press("Start");
    ASSERT_TRUE(OnScreen("Select a Level"));
  }
};

TEST_F(Playthrough, FreshInstallationPlaysLevelOneToCompletionAndUnlocksLevelTwo) {
  NewGame();
  ASSERT_TRUE(game().Start());
  OpenLevelSelect();
  EXPECT_EQ(ButtonsWithText("1"), 1);
  EXPECT_EQ(ButtonsWithText("Locked"), 19);

  Press("1");
  StepUntil(1);
  ASSERT_EQ(ActiveScene(), 1);
  game().app().Step();
  ASSERT_NE(Level(), nullptr);
  EXPECT_TRUE(OnScreen("Welcome to the Dreadmere."));
  EXPECT_TRUE(LevelManagement::Pause);

  // Frozen under the first dialog: the controller may not move.
  game().app().Step();
  EXPECT_FALSE(Player()->GetComponent<engine::FirstPersonController>()->canMove);
  Press("Continue");
  game().app().Step();
  EXPECT_TRUE(Player()->GetComponent<engine::FirstPersonController>()->canMove);

  const LevelPlan plan = Layout()->plan;
  ASSERT_FALSE(plan.candies.empty());
  ASSERT_TRUE(Walk(Points(Leg(plan.start, plan.key))));
  // The key is in the pocket, and dialog B asks for the candy.
  EXPECT_EQ(LevelManagement::KeyNum, 1);
  EXPECT_TRUE(OnScreen("Now you have the key find"));
  Press("Continue");

  ASSERT_TRUE(Walk(Points(Leg(plan.key, plan.candies.front()))));
  EXPECT_EQ(LevelManagement::Score, 100);
  EXPECT_TRUE(OnScreen("Each maze will have keys you will"));
  Press("Continue");
  EXPECT_TRUE(OnScreen("Be on the look out for"));
  Press("Continue");
  EXPECT_TRUE(OnScreen("Now you found everything you can"));
  Press("Continue");

  // On through the key-locked door to the exit.
  ASSERT_TRUE(Walk(Points(Leg(plan.candies.front(), plan.exit))));
  ASSERT_TRUE(LevelManagement::EndLevel);
  // Nobody was hurt; candies on the way to the exit count too.
  EXPECT_EQ(healthBeforeLastFrame, 100);
  const int candyScore = scoreBeforeLastFrame;
  EXPECT_GE(candyScore, 100);
  game().app().Step();

  const float elapsed = Level()->time;
  const int expected = 1 * (100 + candyScore) - LevelManagement::RoundedSeconds(elapsed) + 100;
  EXPECT_GT(elapsed, 1.0f);
  EXPECT_EQ(LevelManagement::Score, expected);
  EXPECT_TRUE(OnScreen("Level Complete!"));
  EXPECT_TRUE(OnScreen("Score = " + std::to_string(expected)));
  EXPECT_EQ(engine::CurrentPreferences().GetString("Save1"), "1");
  EXPECT_EQ(engine::CurrentPreferences().GetString("Save20"), std::to_string(expected));

  Press("Next Level");
  StepUntil(2);
  ASSERT_EQ(ActiveScene(), 2);
  game().app().Step();
  game().app().Step();
  EXPECT_FALSE(OnScreen("Continue"));  // no tutorial after level 1
  EXPECT_TRUE(Player()->GetComponent<engine::FirstPersonController>()->canMove);

  Press("Options");
  Press("Main Menu");
  StepUntil(0);
  OpenLevelSelect();
  EXPECT_EQ(ButtonsWithText("1"), 1);
  EXPECT_EQ(ButtonsWithText("2"), 1);
  EXPECT_EQ(ButtonsWithText("Locked"), 18);
}

TEST_F(Playthrough, DyingToASkeletonShowsTheDeathScreenAndReplayStartsTheLevelAgain) {
  NewGame();
  ASSERT_TRUE(game().Start(2));
  game().app().Step();
  engine::GameObject* skeleton = nullptr;
  for (engine::GameObject* o : game().scene().AllObjects())
    if (o->GetComponent<SkeletonScript>()) skeleton = o;
  ASSERT_NE(skeleton, nullptr);
  // Straight into the skeleton's sight, and then standing still.
  Player()->transform().SetPosition(skeleton->transform().position() + Vector3{0.5f, 0, 0});
  for (int i = 0; i < 60 * 30 && !OnScreen("You Died!"); ++i) game().app().Step();
  ASSERT_TRUE(OnScreen("You Died!"));
  EXPECT_TRUE(Level()->Dead);
  EXPECT_EQ(LevelManagement::Lives, 0);
  EXPECT_FALSE(Player()->GetComponent<engine::FirstPersonController>()->canMove);

  Press("Replay Level");
  // The level is built again once its loading screen has been on for a while.
  for (int i = 0; i <= kLoadingScreenFrames && game().app().engine().sceneLoadPending(); ++i)
    game().app().Step();
  ASSERT_FALSE(game().app().engine().sceneLoadPending());
  game().app().Step();
  ASSERT_EQ(ActiveScene(), 2);
  game().app().Step();
  ASSERT_NE(Level(), nullptr);
  EXPECT_FALSE(Level()->Dead);
  EXPECT_EQ(LevelManagement::currentHealth, 100);
  EXPECT_EQ(LevelManagement::Lives, 1);
  EXPECT_FALSE(OnScreen("You Died!"));
  EXPECT_TRUE(OnScreen("Options"));
}

TEST_F(Playthrough, TheLastLevelLeadsThroughTheCreditsBackToTheMenu) {
  NewGame();
  ASSERT_TRUE(game().Start(20));
  game().app().Step();
  Player()->transform().SetPosition(Layout()->WorldOf(Layout()->plan.exit));
  for (int i = 0; i < 10 && !OnScreen("Level Complete!"); ++i) game().app().Step();
  ASSERT_TRUE(OnScreen("Level Complete!"));
  EXPECT_FALSE(OnScreen("Next Level"));
  Press("Continue");
  StepUntil(21);
  ASSERT_EQ(ActiveScene(), 21);
  game().app().Step();
  EXPECT_TRUE(OnScreen("You Beat the Maze!"));
  StepUntil(0, 60 * 60);
  EXPECT_EQ(ActiveScene(), 0);
  game().app().Step();
  EXPECT_TRUE(OnScreen("Start"));
}

TEST_F(Playthrough, ARestartOfTheProgramKeepsTheUnlocks) {
  const std::filesystem::path file = korvane_test::ProcessTemporaryPath("dreadmere-playthrough", ".prefs");
  std::filesystem::remove(file);
  engine::ReplaceCurrentPreferences(std::make_unique<engine::FilePreferenceStore>("dreadmere", file));

  NewGame();
  ASSERT_TRUE(game().Start());
  OpenLevelSelect();
  Press("1");
  StepUntil(1);
  game().app().Step();
  Press("Continue");
  Player()->transform().SetPosition(Layout()->WorldOf(Layout()->plan.exit));
  for (int i = 0; i < 10 && !OnScreen("Level Complete!"); ++i) game().app().Step();
  ASSERT_TRUE(OnScreen("Level Complete!"));
  Press("Main Menu");
  StepUntil(0);

  // The program ends (the store commits its file) and starts again from the same file.
  engine::ReplaceCurrentPreferences(std::make_unique<engine::InMemoryPreferenceStore>());
  RestartGame();
  engine::ReplaceCurrentPreferences(std::make_unique<engine::FilePreferenceStore>("dreadmere", file));
  ASSERT_TRUE(game().Start());
  OpenLevelSelect();
  EXPECT_EQ(ButtonsWithText("2"), 1);
  EXPECT_EQ(ButtonsWithText("Locked"), 18);
  engine::ReplaceCurrentPreferences(std::make_unique<engine::InMemoryPreferenceStore>());
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace Dreadmere::testing
