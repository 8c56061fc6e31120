#include "ui/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless_app.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/game_center.h"
#include "game/game_settings.h"
#include "tests/ui/menu_test_services.h"

namespace Dreadmere {
namespace {

using engine::GuiCommand;
using engine::GuiCommandKind;
using engine::LogLevel;
using engine::Rect;

// The returned pointers refer to entries of the recorded pass, in drawing order, so read them
// before the next step records another pass.
std::vector<const GuiCommand*> ButtonsOf(const engine::HeadlessGui& gui) {
  std::vector<const GuiCommand*> buttons;
  for (const GuiCommand& c : gui.lastPass())
    if (c.kind == GuiCommandKind::Button) buttons.push_back(&c);
  return buttons;
}

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Progress and SoundLevel are static and outlive each menu, so values from an earlier test
    // would otherwise leak into this one.
    MainMenu::Progress = ProgressValues{};
    MainMenu::SoundLevel = 0;
    app.engine().RegisterScene(0, [](engine::Scene& scene) {
      engine::GameObject& center = scene.CreateObject("GameCenter");
      center.SetTag("GameCenter");
      center.AddComponent<GameCenter>();
      scene.CreateObject("Menu").AddComponent<MainMenu>().s1 = testing::MenuTestServices::NamedStylesSkin();
    });
    // Empty scenes are enough for a level button to switch the active scene. Without them the menu
    // would stay on screen with its loading animation, which one test below relies on.
    for (int level = 1; level <= 20; ++level) app.engine().RegisterScene(level, [](engine::Scene&) {});
  }

  // Loads the menu and runs its first frame (start and first GUI pass).
  void OpenMenu() {
    ASSERT_TRUE(app.LoadScene(0));
    app.Step();
  }

  // Looks the menu up on every call, since loading scene 0 again creates a new object. Call it
  // only while scene 0 is active: the level scenes contain no "Menu" object to find.
  MainMenu& menu() { return *app.scene().Find("Menu")->GetComponent<MainMenu>(); }

  // The press is only queued here and takes effect in the GUI pass of the step that follows. That
  // pass still holds what was drawn before the pressed button.
  void Press(std::string_view text) {
    app.gui().PressButton(text);
    app.Step();
  }

  std::vector<const GuiCommand*> Buttons() { return ButtonsOf(app.gui()); }
  // The level select's twenty level buttons, without its "Back".
  std::vector<const GuiCommand*> LevelButtons() {
    std::vector<const GuiCommand*> buttons;
    for (const GuiCommand* b : Buttons())
      if (b->text != MainMenu::kBackText) buttons.push_back(b);
    return buttons;
  }

  // Declared before the app, so it is built first and destroyed last: the menu starts and is torn
  // down while the test services are installed.
  testing::MenuTestServices services;
  engine::HeadlessApp app;
};

TEST_F(MainMenuTest, TitleScreenLayout) {
  OpenMenu();
  const GuiCommand* title = app.gui().FindInLastPass("Dreadmere");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->kind, GuiCommandKind::Label);
  EXPECT_EQ(title->rect, Rect(200, 100, 500, 200));
  EXPECT_EQ(title->style.name, "custom3");

  // "Start" and "Facebook" where they always were, "Settings" and "Quit" in the gap between them.
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0]->text, "Start");
  EXPECT_EQ(buttons[0]->rect, Rect(312, 250, 400, 100));
  EXPECT_EQ(buttons[1]->text, "Settings");
  EXPECT_EQ(buttons[1]->rect, Rect(312, 370, 400, 100));
  EXPECT_EQ(buttons[2]->text, "Quit");
  EXPECT_EQ(buttons[2]->rect, Rect(312, 490, 400, 100));
  EXPECT_EQ(buttons[3]->text, "Facebook");
  EXPECT_EQ(buttons[3]->rect, Rect(312, 610, 400, 100));
  for (const GuiCommand* a : buttons)
    for (const GuiCommand* b : buttons)
      if (a != b) {
        EXPECT_TRUE(a->rect.yMax() <= b->rect.y || b->rect.yMax() <= a->rect.y)
            << a->text << " / " << b->text;
      }
  EXPECT_FALSE(app.gui().LastPassHasText("Select a Level"));
  EXPECT_EQ(menu().Method, 0);
}

TEST_F(MainMenuTest, QuitAsksTheEngineToEndTheGameAndWritesNothing) {
  OpenMenu();
  EXPECT_FALSE(app.engine().quitRequested());
  Press("Quit");
  EXPECT_TRUE(app.engine().quitRequested());
  EXPECT_EQ(menu().Method, 0);
  EXPECT_EQ(services.store().GetString("Save1", "none"), "none") << "the store is left as it was";
}

TEST_F(MainMenuTest, BackOnTheLevelSelectReturnsToTheTitleScreen) {
  OpenMenu();
  Press("Start");
  ASSERT_TRUE(app.gui().LastPassHasText("Select a Level"));
  const GuiCommand* back = app.gui().FindInLastPass("Back");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->rect, Rect(22, 250, 190, 80));
  // Clear of the heading's text line and of the level buttons.
  EXPECT_LE(back->rect.yMax(), 350.0f);
  EXPECT_LE(back->rect.xMax(), 330.0f);
  Press("Back");
  EXPECT_EQ(menu().Method, 0);
  app.Step();  // the title is drawn from the next pass on
  EXPECT_FALSE(app.gui().LastPassHasText("Select a Level"));
  EXPECT_TRUE(app.gui().LastPassHasText("Start"));
  // And forward again.
  Press("Start");
  EXPECT_TRUE(app.gui().LastPassHasText("Select a Level"));
}

// Controls are placed in a 1024 by 768 space and the matrix scales each axis on its own. On a 2048
// by 600 screen x is doubled and y is multiplied by 600 / 768 = 0.78125, so the far corner lands
// exactly on the screen's corner.
TEST_F(MainMenuTest, DrawingMatrixStretchesTheReferenceSpace) {
  engine::HeadlessApp wide(1.0f / 60, 2048, 600);
  wide.engine().RegisterScene(
      0, [](engine::Scene& scene) { scene.CreateObject("Menu").AddComponent<MainMenu>(); });
  ASSERT_TRUE(wide.LoadScene(0));
  wide.Step();
  const GuiCommand* start = wide.gui().FindInLastPass("Start");
  ASSERT_NE(start, nullptr);
  const engine::Vector3 corner = start->matrix.MultiplyPoint({1024, 768, 0});
  EXPECT_FLOAT_EQ(corner.x, 2048);
  EXPECT_FLOAT_EQ(corner.y, 600);
}

TEST_F(MainMenuTest, StartInitialisesAdsReleasesCursorAndResetsTimeScale) {
  // The cursor lock and the zero time scale are set to the opposite of what is expected below, so
  // the checks pass only if the menu's start changes them.
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  app.engine().SetTimeScale(0);
  // The capture must exist before the menu opens, as the expected lines are logged during the
  // start.
  engine::LogCapture log;
  OpenMenu();
  EXPECT_TRUE(services.ads().IsInitialized());
  EXPECT_EQ(services.ads().GameId(), GameSettings::kAdvertisingGameId);
  EXPECT_EQ(services.ads().TestMode(), GameSettings::kAdvertisingTestMode);
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
  EXPECT_EQ(app.engine().time().timeScale, 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Load File"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Level2Unlock=0/0"));
  ASSERT_NE(menu().gameCenter.get(), nullptr);
  EXPECT_EQ(menu().gameCenterObject.get(), app.scene().FindWithTag("GameCenter"));
}

TEST_F(MainMenuTest, StartPressShowsTheLevelSelectInTheSamePass) {
  OpenMenu();
  Press("Start");
  EXPECT_EQ(menu().Method, 1);
  const GuiCommand* heading = app.gui().FindInLastPass("Select a Level");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->rect, Rect(330, 235, 500, 200));
  EXPECT_EQ(heading->style.name, "custom2");
  // The pressed "Start", "Settings", "Quit" and "Facebook" were drawn before the level select's "Back" and
  // level buttons of the same pass.
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 25u);
  EXPECT_TRUE(buttons[0]->pressed);
  EXPECT_EQ(buttons[1]->text, "Settings");
  EXPECT_EQ(buttons[2]->text, "Quit");
  EXPECT_EQ(buttons[3]->text, "Facebook");
  EXPECT_EQ(buttons[4]->text, "Back");
  // And the title stays.
  EXPECT_TRUE(app.gui().LastPassHasText("Dreadmere"));
}

TEST_F(MainMenuTest, FreshInstallationShowsOnlyLevelOnePlayable) {
  OpenMenu();
  Press("Start");
  app.Step();
  const auto buttons = LevelButtons();
  ASSERT_EQ(buttons.size(), 20u);
  for (int level = 1; level <= 20; ++level) {
    const GuiCommand& b = *buttons[static_cast<std::size_t>(level - 1)];
    const int row = (level - 1) / 5, column = (level - 1) % 5;
    EXPECT_EQ(b.rect, Rect(22.0f + 200.0f * column, 350.0f + 100.0f * row, 190, 80)) << level;
    EXPECT_EQ(b.text, level == 1 ? "1" : "Locked") << level;
  }
}

TEST_F(MainMenuTest, StoredUnlocksMakeLevelsPlayable) {
  services.store().SetString("Save1", "1");   // level 2
  services.store().SetString("Save5", "1");   // level 6
  services.store().SetString("Save19", "1");  // level 20
  engine::LogCapture log;
  OpenMenu();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Level2Unlock=1/0"));
  Press("Start");
  app.Step();
  const auto buttons = LevelButtons();
  ASSERT_EQ(buttons.size(), 20u);
  for (int level = 1; level <= 20; ++level) {
    const bool playable = level == 1 || level == 2 || level == 6 || level == 20;
    EXPECT_EQ(buttons[static_cast<std::size_t>(level - 1)]->text, playable ? std::to_string(level) : "Locked")
        << level;
  }
}

TEST_F(MainMenuTest, LockedButtonDoesNothing) {
  OpenMenu();
  Press("Start");
  Press("Locked");
  // No unmatched press means that a "Locked" button really received it. Without this check the
  // test would also pass if no such button had been drawn.
  EXPECT_TRUE(app.gui().unmatchedPresses().empty());
  EXPECT_EQ(menu().Method, 1);
  EXPECT_FALSE(menu().loading);
  EXPECT_EQ(app.engine().activeSceneNumber(), 0);
  // The store was empty at the start, so a save caused by the press would show up here.
  EXPECT_TRUE(services.store().Values().empty());
}

TEST_F(MainMenuTest, PlayableButtonSavesAndLoadsItsLevel) {
  services.store().SetString("Save2", "1");  // level 3
  services.store().SetString("Save22", "1234");
  OpenMenu();
  Press("Start");
  app.gui().PressButton("3");
  // Watch the pass of the press: it is the menu's last, since the level loads at the frame's end.
  app.Step();
  EXPECT_EQ(app.engine().activeSceneNumber(), 3);
  const auto buttons = LevelButtons();
  ASSERT_EQ(buttons.size(), 20u);  // the buttons after the pressed one were still drawn
  EXPECT_TRUE(buttons[2]->pressed);
  EXPECT_EQ(buttons[19]->text, "Locked");

  EXPECT_EQ(services.store().Values().size(), 88u);
  EXPECT_EQ(services.store().GetString("Save2"), "1");
  EXPECT_EQ(services.store().GetString("Save22"), "1234");
  EXPECT_EQ(services.store().GetString("Save1"), "0");
  EXPECT_EQ(services.store().GetString("Save87"), "1");
}

TEST_F(MainMenuTest, FirstLevelButtonOfAFreshInstallationWritesEveryKey) {
  OpenMenu();
  Press("Start");
  Press("1");
  EXPECT_EQ(app.engine().activeSceneNumber(), 1);
  ASSERT_EQ(services.store().Values().size(), 88u);
  for (int key = 1; key <= 88; ++key)
    EXPECT_EQ(services.store().GetString(ProgressKeyName(key)), key == 87 ? "1" : "0") << key;
  // Committed with the button, not left for the exit.
  EXPECT_FALSE(services.store().HasUnsavedChanges());
}

TEST_F(MainMenuTest, ReturningFromALevelSeesItsUnlock) {
  OpenMenu();
  Press("Start");
  Press("1");
  // What the level does when it completes level 1 with 490 points.
  ProgressValues level;
  Load(level, services.store());
  level.Level2Unlock = 1;
  level.Level1Score = 490;
  Save(level, services.store());

  ASSERT_TRUE(app.LoadScene(0));
  app.Step();
  EXPECT_EQ(menu().Method, 0);  // back at the title
  Press("Start");
  app.Step();
  const auto buttons = LevelButtons();
  ASSERT_EQ(buttons.size(), 20u);
  EXPECT_EQ(buttons[1]->text, "2");
  EXPECT_EQ(buttons[2]->text, "Locked");
  EXPECT_EQ(MainMenu::Progress.Level1Score, 490.0f);
  Press("2");
  EXPECT_EQ(app.engine().activeSceneNumber(), 2);
  EXPECT_EQ(services.store().GetString("Save1"), "1");
  EXPECT_EQ(services.store().GetString("Save20"), "490");
}

TEST_F(MainMenuTest, DamagedStoredValueDoesNotStopTheStart) {
  services.store().SetString("Save1", "1");
  services.store().SetString("Save40", "abc");
  // Save88 comes after the damaged Save40, so its value arrives only if loading carries on past
  // the bad key.
  services.store().SetString("Save88", "5");
  app.engine().SetTimeScale(0);
  engine::LogCapture log;
  OpenMenu();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Save40"));
  // Every later key still loaded and the rest of the start ran.
  EXPECT_EQ(MainMenu::Progress.TopLeaderboard, 5);
  // SetUp left this at 0, so 1 shows that the start went on after the damaged value.
  EXPECT_EQ(MainMenu::SoundLevel, 1);
  EXPECT_EQ(app.engine().time().timeScale, 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Level2Unlock=1/0"));
  Press("Start");
  Press("2");
  EXPECT_EQ(app.engine().activeSceneNumber(), 2);
  EXPECT_EQ(services.store().GetString("Save1"), "1");
  EXPECT_EQ(services.store().GetString("Save88"), "5");
}

TEST_F(MainMenuTest, FacebookOpensTheSocialPage) {
  OpenMenu();
  Press("Facebook");
  // The opener records the address, which lets the test count exactly one opening.
  ASSERT_EQ(services.opener().OpenedAddresses().size(), 1u);
  EXPECT_EQ(services.opener().OpenedAddresses()[0], GameSettings::kSocialPageAddress);
  EXPECT_EQ(menu().Method, 0);
}

TEST_F(MainMenuTest, LoadingAnimationAdvancesPerPassAndWrapsBeforeDrawing) {
  // A level without a scene leaves the menu on screen, showing the animation.
  engine::HeadlessApp noLevels;
  noLevels.engine().RegisterScene(0, [](engine::Scene& scene) {
    scene.CreateObject("Menu").AddComponent<MainMenu>().s1 = testing::MenuTestServices::NamedStylesSkin();
  });
  ASSERT_TRUE(noLevels.LoadScene(0));
  noLevels.Step();
  noLevels.gui().PressButton("Start");
  noLevels.Step();
  noLevels.gui().PressButton("1");
  noLevels.Step();
  MainMenu& m = *noLevels.scene().Find("Menu")->GetComponent<MainMenu>();
  ASSERT_EQ(m.Method, 2);
  ASSERT_TRUE(m.loading);
  EXPECT_FALSE(noLevels.gui().LastPassHasText("Loading"));  // set after the check in the press pass

  // The text expected at a given pass, counted from the first pass after the one that handled the
  // level press.
  struct Expected {
    int pass;
    const char* text;
  };
  // The passes sit on both sides of each change. A text lasts 30 passes, and pass 121 already
  // shows "Loading" again, so the counter wraps before the text is chosen and not one pass later.
  const Expected expected[] = {{1, "Loading"},    {30, "Loading"},   {31, "Loading."},   {60, "Loading."},
                               {61, "Loading.."}, {90, "Loading.."}, {91, "Loading..."}, {120, "Loading..."},
                               {121, "Loading"},  {150, "Loading"},  {151, "Loading."}};
  int pass = 0;
  for (const Expected& e : expected) {
    // Advances by the difference from the previous entry: from pass 1 to pass 30 takes 29 steps.
    noLevels.Step(e.pass - pass);
    pass = e.pass;
    const GuiCommand* label = nullptr;
    // Matches on the prefix, so a label with the wrong number of dots is still found and fails on
    // its text rather than as missing.
    for (const GuiCommand& c : noLevels.gui().lastPass())
      if (c.text.rfind("Loading", 0) == 0) label = &c;
    ASSERT_NE(label, nullptr) << e.pass;
    EXPECT_EQ(label->text, e.text) << e.pass;
    EXPECT_EQ(label->rect, Rect(350, 384, 440, 100));
    EXPECT_EQ(label->depth, -1);
    EXPECT_EQ(label->style.name, "custom2");
  }
  // The counter restarts once after 120, so pass 151 leaves it at 31, the first value that shows
  // one dot.
  EXPECT_EQ(m.c, 151 - 120);
  // Neither the title screen nor the level select is drawn while a level loads.
  EXPECT_TRUE(ButtonsOf(noLevels.gui()).empty());
  EXPECT_TRUE(noLevels.gui().LastPassHasText("Dreadmere"));
}

// Checks the text ranges directly, without an engine, for counters from 1 to 120. STREQ compares
// the characters, where EXPECT_EQ would compare the pointers.
TEST(MainMenuLoadingText, CounterRanges) {
  EXPECT_STREQ(MainMenu::LoadingText(1), "Loading");
  EXPECT_STREQ(MainMenu::LoadingText(30), "Loading");
  EXPECT_STREQ(MainMenu::LoadingText(31), "Loading.");
  EXPECT_STREQ(MainMenu::LoadingText(90), "Loading..");
  EXPECT_STREQ(MainMenu::LoadingText(91), "Loading...");
  EXPECT_STREQ(MainMenu::LoadingText(120), "Loading...");
}

}  // namespace
}  // namespace Dreadmere
