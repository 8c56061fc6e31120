#include "ui/level_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display_settings.h"
#include "engine/gui.h"
#include "engine/input.h"
#include "engine/matrix4x4.h"
#include "game/candy_kinds.h"
#include "game/key_spin.h"
#include "tests/game/fixtures.h"
#include "ui/game_options.h"

namespace Dreadmere {
namespace {

using LM = LevelManagement;
using engine::GuiCommandKind;
using engine::Rect;

// What one recorded GUI call must be.
struct Expected {
  // The calls are compared in the order they were drawn, so a list of these also fixes which
  // element comes before another.
  GuiCommandKind kind;
  Rect rect;
  std::string text;   // texture name for DrawTexture
  std::string style;  // style name ("custom4", "button", "box"); empty: not checked
};

class LevelScreensTest : public testing::LevelFixture {
 protected:
  const std::vector<engine::GuiCommand>& Pass() { return gui().lastPass(); }
  bool Shows(const std::string& text) { return gui().LastPassHasText(text); }

  // Compares the whole pass, so an extra element fails as much as a missing one. Tests use this to
  // prove that another screen is not drawn.
  void ExpectPass(const std::vector<Expected>& expected) {
    const auto& pass = Pass();
    // The sizes must agree before the loop, which indexes both lists with one counter. The failure
    // message lists the texts that were drawn.
    ASSERT_EQ(pass.size(), expected.size()) << Describe(pass);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const engine::GuiCommand& c = pass[i];
      const Expected& e = expected[i];
      EXPECT_EQ(c.kind, e.kind) << i;
      EXPECT_EQ(c.rect, e.rect) << i << " " << c.text;
      // A texture call is identified by the name of its texture, and a missing texture gives an
      // empty name instead of a null access.
      const std::string text =
          c.kind == GuiCommandKind::DrawTexture ? (c.texture ? c.texture->name : "") : c.text;
      EXPECT_EQ(text, e.text) << i;
      if (!e.style.empty()) {
        EXPECT_EQ(c.style.name, e.style) << i << " " << text;
      }
    }
  }

  static std::string Describe(const std::vector<engine::GuiCommand>& pass) {
    std::string s;
    for (const auto& c : pass) s += "[" + c.text + "] ";
    return s;
  }

  // Presses a button of the next pass and runs that frame.
  void Press(const std::string& text) {
    // The button must already stand in the last pass, as the press is meant for the same screen
    // drawn once more.
    ASSERT_TRUE(Shows(text)) << text << " not drawn; last pass: " << Describe(Pass());
    gui().PressButton(text);
    app().Step();
    // A press left unmatched means that the pass drew no such button, so the test would go on
    // without the click.
    EXPECT_TRUE(gui().unmatchedPresses().empty()) << text;
  }

  // Sets both completion flags by hand instead of walking to the exit. The frame that follows
  // already draws the level complete screen.
  void Complete() {
    LM::EndLevel = true;
    LM::LevelComplete = true;
    app().Step();
  }

  void TouchKey() {
    // Calls the contact handler directly, so no physics or position is involved. A new key is
    // created on each call, which lets a test collect several in a row.
    KeySpin& key = scene().CreateObject("Key").AddComponent<KeySpin>();
    key.OnContact(ContactWithPlayer());
    app().Step();
  }
  void TouchCandy() {
    Candy& candy = scene().CreateObject("Candy").AddComponent<Candy>();
    // The candy is created outside the level's own setup, so its link to the level controller is
    // set here before the contact uses it.
    candy.levelManagement = Level();
    candy.OnContact(ContactWithPlayer());
    app().Step();
  }
  engine::ContactHit ContactWithPlayer() {
    engine::ContactHit hit;
    hit.other = Player();
    return hit;
  }
};

// ---- head-up display ----

TEST_F(LevelScreensTest, HeadUpDisplayLayout) {
  StartLevel(2);
  LM::Score = 490;
  app().Step();
  ExpectPass({
      {GuiCommandKind::Label, {65, 85, 200, 50}, "Health", "custom0"},
      {GuiCommandKind::DrawTexture, {0, 110, 215, 30}, "power bar back", ""},
      {GuiCommandKind::DrawTexture, {13, 115, 190, 20}, "red power bar", ""},
      {GuiCommandKind::DrawTexture, {13, 115, 200, 20}, "power bar", ""},
      {GuiCommandKind::Label, {13, 170, 249, 50}, "Score = 490", "custom6"},
      {GuiCommandKind::Button, {0, 0, 210, 75}, "Options", "button"},
      {GuiCommandKind::Label, {460, 0, 200, 150}, "0:00", "custom1"},
  });
  for (const auto& c : Pass()) EXPECT_EQ(c.depth, 0);
}

TEST_F(LevelScreensTest, DrawingIsStretchedFromTheReferenceSpace) {
  MakeApp(1.0f / 60, 2048, 1152);
  StartLevel(2);
  // An empty pass would let the loop below succeed without checking anything.
  ASSERT_FALSE(Pass().empty());
  // The reference space is 1024 x 768, so 2048 / 1024 = 2 and 1152 / 768 = 1.5. The axes are
  // stretched separately, and the layout keeps no aspect ratio.
  const engine::Matrix4x4 expected = engine::Matrix4x4::Scale({2.0f, 1.5f, 1.0f});
  for (const auto& c : Pass()) EXPECT_EQ(c.matrix, expected) << c.text;
  // A click in the reference space finds the "Options" button.
  EXPECT_TRUE(gui().PressAt(100, 30));
  app().Step();
  EXPECT_TRUE(Level()->option);
}

TEST_F(LevelScreensTest, HealthBarFillFollowsHealth) {
  StartLevel(2);
  LM::currentHealth = 95;
  app().Step();
  const engine::GuiCommand* fill = nullptr;
  for (const auto& c : Pass())
    if (c.kind == GuiCommandKind::DrawTexture && c.texture && c.texture->name == "power bar") fill = &c;
  ASSERT_NE(fill, nullptr);
  // The fill is two units wide for each point of health: 95 points give 190, where the layout test
  // shows the full 200.
  EXPECT_EQ(fill->rect, (Rect{13, 115, 190, 20}));

  // A frame that respawns (a spare life) has no fill: the bar was measured before the respawn.
  LM::Lives = 2;
  LM::currentHealth = -5;
  app().Step();
  EXPECT_FALSE(Level()->Dead);
  int textures = 0;
  for (const auto& c : Pass()) textures += c.kind == GuiCommandKind::DrawTexture;
  // The back and the red bar are still drawn. The fill is the third texture that is missing in
  // this frame.
  EXPECT_EQ(textures, 2);
}

// The text is what the label shows, while the two numbers are the separate fields the level
// controller keeps for the same moment.
struct ClockCase {
  float seconds;
  const char* text;
  int minutes, secondsField;
};

class ClockTest : public LevelScreensTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, ClockShowsMinutesAndTwoDigitSeconds) {
  StartLevel(3);
  LM::PlayerDead = true;  // holds the clock where the test puts it
  Level()->time = GetParam().seconds;
  app().Step();
  const engine::GuiCommand* clock = gui().FindInLastPass(GetParam().text);
  ASSERT_NE(clock, nullptr) << Describe(Pass());
  EXPECT_EQ(clock->rect, (Rect{460, 0, 200, 150}));
  EXPECT_EQ(Level()->timeStr, GetParam().text);
  EXPECT_EQ(Level()->minutes, GetParam().minutes);
  EXPECT_EQ(Level()->seconds, GetParam().secondsField);
}

// Fractions are cut off and not rounded, so 59.99 stays at 0:59 and 65.9 becomes 1:05. Minutes are
// not carried into hours, so 3600 s reads 60:00.
INSTANTIATE_TEST_SUITE_P(Times, ClockTest,
                         ::testing::Values(ClockCase{0.0f, "0:00", 0, 0}, ClockCase{9.99f, "0:09", 0, 9},
                                           ClockCase{59.99f, "0:59", 0, 59}, ClockCase{65.9f, "1:05", 1, 5},
                                           ClockCase{600.0f, "10:00", 10, 0},
                                           ClockCase{3600.0f, "60:00", 60, 0}));

// A dot is added after every 30 frames until there are three: none up to 30, one up to 60, two up
// to 90. From 91 on the text stays the same.
TEST(LevelScreensText, LoadingTextByFrame) {
  struct Case {
    int frame;
    const char* text;
  };
  for (const Case& k :
       {Case{1, "Loading"}, Case{30, "Loading"}, Case{31, "Loading."}, Case{60, "Loading."},
        Case{61, "Loading.."}, Case{90, "Loading.."}, Case{91, "Loading..."}, Case{121, "Loading..."}})
    EXPECT_EQ(LevelScreens::LoadingText(k.frame), k.text) << k.frame;
}

// ---- tutorial of level 1 ----

TEST_F(LevelScreensTest, TutorialDialogLayout) {
  StartLevel(1);
  // The dialog comes before the head-up display in the pass, and the display stays complete
  // beneath it.
  ExpectPass({
      {GuiCommandKind::Box, {175, 200, 700, 370}, "", "box"},
      {GuiCommandKind::Label, {250, 250, 700, 100}, "Welcome to the Dreadmere.", "custom4"},
      {GuiCommandKind::Label, {250, 325, 700, 100}, "Your first goal is to find the key.", "custom4"},
      {GuiCommandKind::Button, {387, 450, 250, 100}, "Continue", "button"},
      {GuiCommandKind::Label, {65, 85, 200, 50}, "Health", "custom0"},
      {GuiCommandKind::DrawTexture, {0, 110, 215, 30}, "power bar back", ""},
      {GuiCommandKind::DrawTexture, {13, 115, 190, 20}, "red power bar", ""},
      {GuiCommandKind::DrawTexture, {13, 115, 200, 20}, "power bar", ""},
      {GuiCommandKind::Label, {13, 170, 249, 50}, "Score = 0", "custom6"},
      {GuiCommandKind::Button, {0, 0, 210, 75}, "Options", "button"},
      {GuiCommandKind::Label, {460, 0, 200, 150}, "0:00", "custom1"},
  });
}

TEST_F(LevelScreensTest, TutorialRunsWelcomeKeyAndCandyDialogs) {
  StartLevel(1);
  app().Step();
  EXPECT_TRUE(LM::Pause);
  EXPECT_FALSE(Controller()->canMove);

  Press("Continue");
  EXPECT_EQ(LM::guiMethod, 1);
  EXPECT_FALSE(LM::Pause);
  // Continue clears Pause at once, but canMove follows only with the next frame, so a step is
  // needed before checking it.
  app().Step();
  EXPECT_TRUE(Controller()->canMove);
  EXPECT_FALSE(Shows("Continue"));

  // The key raises guiMethod from 1 to 2, which opens the second dialog. Its Continue moves on to
  // 3, the step that waits for the candy.
  TouchKey();
  EXPECT_EQ(LM::guiMethod, 2);
  EXPECT_TRUE(Shows("Now you have the key find"));
  EXPECT_TRUE(Shows("the piece of candy."));
  EXPECT_TRUE(LM::Pause);
  Press("Continue");
  EXPECT_EQ(LM::guiMethod, 3);
  EXPECT_FALSE(LM::Pause);

  TouchCandy();
  EXPECT_EQ(LM::guiMethod, 4);
  EXPECT_TRUE(Shows("Each maze will have keys you will"));
  EXPECT_TRUE(Shows("your score and health if needed."));
  EXPECT_TRUE(LM::Pause);

  // A step changed by a button is acted on later in the same pass: dialog D appears with C.
  Press("Continue");
  EXPECT_EQ(LM::guiMethod, 5);
  EXPECT_TRUE(Shows("Each maze will have keys you will"));
  EXPECT_TRUE(Shows("Be on the look out for"));
  EXPECT_TRUE(Shows("They can kill you."));
  // One more frame is needed for the earlier dialog to go, because its step is over only when the
  // next pass begins.
  app().Step();
  EXPECT_FALSE(Shows("Each maze will have keys you will"));
  EXPECT_TRUE(Shows("creatures of the night."));

  Press("Continue");
  EXPECT_EQ(LM::guiMethod, 6);
  EXPECT_TRUE(Shows("Now you found everything you can"));
  Press("Continue");
  EXPECT_EQ(LM::guiMethod, 7);
  EXPECT_FALSE(LM::Pause);
  app().Step();
  EXPECT_FALSE(Shows("Continue"));
  EXPECT_TRUE(Controller()->canMove);
}

TEST_F(LevelScreensTest, CandyBeforeTheKeySkipsDialogBForGood) {
  StartLevel(1);
  Press("Continue");
  TouchCandy();
  EXPECT_TRUE(Shows("Each maze will have keys you will"));
  Press("Continue");
  app().Step();
  Press("Continue");
  Press("Continue");
  EXPECT_EQ(LM::guiMethod, 7);

  // The key still counts after the tutorial has ended and raises guiMethod from 7 to 8. No dialog
  // belongs to 8, so nothing is drawn and the game is not paused.
  TouchKey();
  EXPECT_EQ(LM::guiMethod, 8);
  EXPECT_FALSE(Shows("Continue"));
  EXPECT_FALSE(Shows("Now you have the key find"));
  EXPECT_FALSE(LM::Pause);
  app().Step(5);
  EXPECT_TRUE(Controller()->canMove);
}

TEST_F(LevelScreensTest, NoDialogOutsideLevelOneThoughKeysStillCount) {
  StartLevel(2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Shows("Continue"));
    EXPECT_FALSE(LM::Pause);
    TouchKey();
  }
  TouchCandy();
  // The three keys make 3 and the candy adds nothing here, although in level 1 it moves the
  // tutorial on.
  EXPECT_EQ(LM::guiMethod, 3);
  EXPECT_FALSE(Shows("Continue"));
}

TEST_F(LevelScreensTest, TutorialDialogLeavesTheClockRunning) {
  StartLevel(1);
  app().Step(60);
  EXPECT_TRUE(LM::Pause);
  // StartLevel has already run one frame, so 60 more make 61. The tutorial sets Pause but leaves
  // the time scale alone, and the clock goes on counting.
  EXPECT_NEAR(Level()->time, 61.0f / 60.0f, 1e-4);
}

// ---- pause menu ----

TEST_F(LevelScreensTest, OptionsFreezesTheClockAndResumeContinuesIt) {
  StartLevel(2);
  app().Step(59);
  const float before = Level()->time;
  Press("Options");
  EXPECT_TRUE(Level()->option);
  EXPECT_TRUE(LM::Pause);
  EXPECT_EQ(app().engine().time().timeScale, 0.0f);
  // The menu opens in the pass that pressed "Options".
  const engine::GuiCommand* mainMenu = gui().FindInLastPass("Main Menu");
  const engine::GuiCommand* resume = gui().FindInLastPass("Resume");
  ASSERT_NE(mainMenu, nullptr);
  ASSERT_NE(resume, nullptr);
  EXPECT_EQ(mainMenu->rect, (Rect{350, 250, 300, 100}));
  EXPECT_EQ(resume->rect, (Rect{350, 550, 300, 100}));

  const float frozen = Level()->time;
  // The clock advances before the GUI pass sets the time scale to 0, so the frame of the press
  // still counts.
  EXPECT_NEAR(frozen, before + 1.0f / 60, 1e-4);
  // At normal speed these 120 frames would add 2 s. The clock must not move at all, and its text
  // stays at 0:01 for a time of about 61/60 s.
  app().Step(120);
  EXPECT_EQ(Level()->time, frozen);
  EXPECT_EQ(Level()->timeStr, "0:01");
  EXPECT_FALSE(Controller()->canMove);

  Press("Resume");
  EXPECT_FALSE(Level()->option);
  EXPECT_FALSE(LM::Pause);
  EXPECT_EQ(app().engine().time().timeScale, 1.0f);
  app().Step();
  // The frame that pressed Resume still ran at scale 0, so the clock has gained just the one frame
  // after it.
  EXPECT_NEAR(Level()->time, frozen + 1.0f / 60, 1e-4);
  EXPECT_TRUE(Controller()->canMove);
  EXPECT_FALSE(Shows("Resume"));
}

// Escape once in a frame, as a key press.
void PressEscape(engine::HeadlessApp& app) {
  engine::InputState::Current().BeginFrame();
  engine::InputState::Current().SetKey(engine::Key::Escape, true);
  app.Step();
  engine::InputState::Current().BeginFrame();
  engine::InputState::Current().SetKey(engine::Key::Escape, false);
  app.Step();
}

TEST_F(LevelScreensTest, EscapeTogglesThePauseMenuOpenAndClosed) {
  StartLevel(2);
  app().Step(10);
  PressEscape(app());
  EXPECT_TRUE(Level()->option);
  EXPECT_TRUE(LM::Pause);
  EXPECT_EQ(app().engine().time().timeScale, 0.0f);
  EXPECT_TRUE(Shows("Resume"));
  PressEscape(app());
  EXPECT_FALSE(Level()->option);
  EXPECT_FALSE(LM::Pause);
  EXPECT_EQ(app().engine().time().timeScale, 1.0f);
  EXPECT_FALSE(Shows("Resume"));
  // Dead, Escape means nothing: the death screen stays as it is.
  LM::currentHealth = 0;
  app().Step(2);
  ASSERT_TRUE(Level()->Dead);
  PressEscape(app());
  EXPECT_FALSE(Level()->option);
  EXPECT_EQ(app().engine().time().timeScale, 1.0f);
  engine::InputState::Current() = engine::InputState();
}

TEST_F(LevelScreensTest, ThePauseMenusSettingsOpenTheOptionsScreenAndEscapeOrBackReturnToIt) {
  GameOptions::Current() = {};
  StartLevel(3);
  Press("Options");
  const engine::GuiCommand* settings = gui().FindInLastPass("Settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->rect, (Rect{350, 400, 300, 100}));
  // "Main Menu" and "Resume" keep their places beside it.
  EXPECT_EQ(gui().FindInLastPass("Main Menu")->rect, (Rect{350, 250, 300, 100}));
  EXPECT_EQ(gui().FindInLastPass("Resume")->rect, (Rect{350, 550, 300, 100}));
  Press("Settings");
  app().Step();
  EXPECT_FALSE(Shows("Resume"));
  Press("+##Brightness");
  app().Step();
  EXPECT_FLOAT_EQ(engine::DisplaySettings::Current().gamma, 1.1f);
  // Escape leaves the options screen, not the pause menu.
  PressEscape(app());
  EXPECT_TRUE(Shows("Resume"));
  EXPECT_TRUE(Level()->option);
  Press("Settings");
  app().Step();
  Press("Back");
  app().Step();
  EXPECT_TRUE(Shows("Resume"));
  GameOptions::Current() = {};
  GameOptions::Current().Apply();
  engine::DisplaySettings::Current() = {};
}

TEST_F(LevelScreensTest, PauseMenuMainMenuLeavesWithoutSaveOrAdvertisement) {
  StartLevel(4);
  Press("Options");
  Press("Main Menu");
  EXPECT_EQ(ActiveScene(), 0);
  // Options had set the scale to 0. It must be back at 1 on leaving, or the menu scene would start
  // with time standing still.
  EXPECT_EQ(app().engine().time().timeScale, 1.0f);
  EXPECT_TRUE(Store().Values().empty());
  EXPECT_EQ(Ads().ShowCount(), 0);
}

// ---- level complete ----

TEST_F(LevelScreensTest, LevelCompleteScreenLayout) {
  StartLevel(5);
  Complete();
  ExpectPass({
      {GuiCommandKind::Label, {300, 300, 500, 100}, "Level Complete!", "custom1"},
      {GuiCommandKind::Label, {350, 400, 500, 100}, "Score = " + std::to_string(LM::Score), "custom1"},
      {GuiCommandKind::Button, {200, 530, 300, 100}, "Main Menu", "button"},
      {GuiCommandKind::Button, {524, 530, 300, 100}, "Next Level", "button"},
  });
}

TEST_F(LevelScreensTest, LevelTwentyOffersOnlyContinueToTheCredits) {
  StartLevel(20);
  Complete();
  ExpectPass({
      {GuiCommandKind::Label, {300, 300, 500, 100}, "Level Complete!", "custom1"},
      {GuiCommandKind::Label, {350, 400, 500, 100}, "Score = " + std::to_string(LM::Score), "custom1"},
      {GuiCommandKind::Button, {362, 530, 300, 100}, "Continue", "button"},
  });
  // Clears the store after completion, so the values counted below were written by the button and
  // not on the way to this screen.
  Store().DeleteAll();
  Press("Continue");
  EXPECT_EQ(ActiveScene(), 21);
  EXPECT_EQ(Store().Values().size(), 88u);
  EXPECT_NE(scene().Find("Credits"), nullptr);
}

struct ExitCase {
  // Becomes the last part of the test name, so it must be unique in the table and may hold only
  // letters and digits.
  const char* name;
  int level;
  bool dead;  // death screen, else level complete
  const char* button;
  int expectedScene;  // -1: the same level
  bool saves;
  int adverts;  // shown by the button
};

class ExitButtonTest : public LevelScreensTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitButtonTest, SavesAdvertisesAndLoadsAsTheTableSays) {
  const ExitCase& k = GetParam();
  StartLevel(k.level);
  if (k.dead) {
    // With no spare life a health of 0 brings up the death screen. The ASSERT stops the case here
    // if the player respawned instead.
    LM::currentHealth = 0;
    app().Step();
    ASSERT_TRUE(Level()->Dead);
  } else {
    Complete();
  }
  Store().DeleteAll();
  // Completing a level shows an advertisement by itself. The count is taken on the finished
  // screen, so only the difference made by the button is compared.
  const int advertsBefore = Ads().ShowCount();
  // The scene number alone cannot tell a reloaded level from one that went on. This reference
  // turns false when its object is destroyed, which proves the reload.
  const engine::Ref<LevelManagement> before = Level();

  Press(k.button);
  EXPECT_EQ(ActiveScene(), k.expectedScene < 0 ? k.level : k.expectedScene);
  EXPECT_EQ(Store().Values().size(), k.saves ? 88u : 0u);
  EXPECT_EQ(Ads().ShowCount() - advertsBefore, k.adverts);
  if (k.expectedScene < 0) {
    ASSERT_NE(Level(), nullptr);
    EXPECT_FALSE(before);  // a new level controller in a new scene
    app().Step();
    EXPECT_FALSE(Level()->Dead);
    EXPECT_EQ(LM::Lives, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ExitButtonTest,
                         ::testing::Values(ExitCase{"CompleteMainMenu", 5, false, "Main Menu", 0, true, 1},
                                           ExitCase{"CompleteNextLevel", 5, false, "Next Level", 6, true, 0},
                                           ExitCase{"CompleteNextLevelFrom19", 19, false, "Next Level", 20,
                                                    true, 0},
                                           ExitCase{"DeathMainMenu", 7, true, "Main Menu", 0, false, 1},
                                           ExitCase{"DeathReplay", 7, true, "Replay Level", -1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelScreensTest, CompletionAdvertisesOnceAndTheScreenHidesOnceLoading) {
  StartLevel(3);
  Complete();
  EXPECT_EQ(Ads().ShowCount(), 1);
  // Sets the flag directly instead of pressing a button, so the scene stays and the loading text
  // can be seen alone with the level still active.
  Level()->loading = true;
  app().Step();
  EXPECT_FALSE(Shows("Level Complete!"));
  EXPECT_FALSE(Shows("Next Level"));
  EXPECT_TRUE(Shows("Loading"));
}

// ---- death ----

TEST_F(LevelScreensTest, DeathScreenHidesTheHeadUpDisplay) {
  StartLevel(2);
  LM::currentHealth = 20;
  // One hit has to cost at least the remaining 20 points. The three calls expected below are the
  // whole pass, so no part of the head-up display may be left.
  Level()->Hit();
  app().Step();
  ExpectPass({
      {GuiCommandKind::Label, {350, 300, 500, 100}, "You Died!", "custom1"},
      {GuiCommandKind::Button, {200, 530, 300, 100}, "Main Menu", "button"},
      {GuiCommandKind::Button, {524, 530, 350, 100}, "Replay Level", "button"},
  });
}

// ---- loading animation ----

TEST_F(LevelScreensTest, LoadingAnimationResetsAfterDrawingItsLastFrame) {
  StartLevel(2);
  Level()->loading = true;
  std::vector<std::string> texts;
  // The 125 passes cover one full cycle of 121 and the first four passes of the next. The text of
  // pass n is stored at index n - 1, so index 30 belongs to pass 31.
  for (int pass = 1; pass <= 125; ++pass) {
    app().Step();
    // The loading label is the last call of the pass and has depth -1, which puts it in front of
    // everything at depth 0.
    const engine::GuiCommand& label = Pass().back();
    EXPECT_EQ(label.depth, -1);
    EXPECT_EQ(label.rect, (Rect{350, 384, 440, 100}));
    EXPECT_EQ(label.style.name, "custom2");
    texts.push_back(label.text);
  }
  EXPECT_EQ(texts[0], "Loading");
  EXPECT_EQ(texts[29], "Loading");
  EXPECT_EQ(texts[30], "Loading.");
  EXPECT_EQ(texts[60], "Loading..");
  EXPECT_EQ(texts[90], "Loading...");
  EXPECT_EQ(texts[120], "Loading...");  // the pass at 121
  EXPECT_EQ(texts[121], "Loading");     // then it starts over
  EXPECT_EQ(Level()->c, 5);
  // The head-up display under it stays at depth 0.
  EXPECT_EQ(gui().FindInLastPass("Options")->depth, 0);
}

}  // namespace
}  // namespace Dreadmere
