// The options screen and the options' preference keys: read with bad values warned and
// defaulted, written under their own keys beside the untouched progress, applied to the sound
// groups, the display settings and the player's mouse look; reached from the title screen and
// from a level's pause menu, worked by mouse and keyboard.

#include "ui/options_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "engine/display_settings.h"
#include "engine/headless/headless_app.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/preferences_in_memory.h"
#include "game/game_center.h"
#include "tests/ui/menu_test_services.h"
#include "ui/game_options.h"
#include "ui/main_menu.h"

namespace Dreadmere {
namespace {

struct KeyCase {
  const char* key;
  const char* text;
  bool warns;
  // The option as read, as its stored text.
  const char* expected;
};

std::string StoredText(const GameOptions& o, const char* key) {
  engine::InMemoryPreferenceStore store;
  o.Write(store);
  return store.GetString(key);
}

TEST(GameOptions, ReadsEachKeyAndKeepsTheDefaultWithAWarningForABadValue) {
  using G = GameOptions;
  const KeyCase cases[] = {
      {G::kMusicVolumeKey, "0.4", false, "0.4"},
      {G::kMusicVolumeKey, "1.5", true, "1"},
      {G::kMusicVolumeKey, "loud", true, "1"},
      {G::kEffectsVolumeKey, "0", false, "0"},
      {G::kEffectsVolumeKey, "-0.1", true, "1"},
      {G::kSensitivityKey, "2.5", false, "2.5"},
      {G::kSensitivityKey, "0", true, "1"},
      {G::kInvertKey, "true", false, "1"},
      {G::kInvertKey, "yes", true, "0"},
      {G::kBrightnessKey, "1.6", false, "1.6"},
      {G::kBrightnessKey, "3", true, "1"},
      {G::kBrightnessKey, "nan", true, "1"},
      {G::kFullscreenKey, "1", false, "1"},
      {G::kFullscreenKey, "2", true, "0"},
      {G::kWindowSizeKey, "3840x1080", false, "3840x1080"},
      {G::kWindowSizeKey, "800x600", true, "1024x768"},
      {G::kWindowSizeKey, "big", true, "1024x768"},
  };
  for (const KeyCase& c : cases) {
    engine::InMemoryPreferenceStore store;
    store.SetString(c.key, c.text);
    engine::LogCapture log;
    const GameOptions o = GameOptions::Read(store);
    const std::string label = std::string(c.key) + " = " + c.text;
    EXPECT_EQ(StoredText(o, c.key), c.expected) << label;
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, std::string("\"") + c.key + "\""), c.warns) << label;
  }
  // Nothing stored: every default, no warning.
  engine::InMemoryPreferenceStore empty;
  engine::LogCapture log;
  const GameOptions o = GameOptions::Read(empty);
  EXPECT_EQ(o.musicVolume, 1.0f);
  EXPECT_EQ(o.brightness, 1.0f);
  EXPECT_FALSE(o.fullscreen);
  EXPECT_EQ(o.window, (WindowSize{1024, 768}));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Preference"));
}

TEST(GameOptions, AreWrittenUnderTheirOwnKeysAndLeaveTheProgressAlone) {
  engine::InMemoryPreferenceStore store;
  store.SetString("Save1", "1");
  store.SetString("Save20", "490");
  GameOptions o;
  o.musicVolume = 0.3f;
  o.invert = true;
  o.window = {1920, 1080};
  o.Write(store);
  EXPECT_EQ(store.GetString("Save1"), "1");
  EXPECT_EQ(store.GetString("Save20"), "490");
  EXPECT_FALSE(store.HasKey("Save2"));
  const GameOptions back = GameOptions::Read(store);
  EXPECT_EQ(back.musicVolume, 0.3f);
  EXPECT_TRUE(back.invert);
  EXPECT_EQ(back.window, (WindowSize{1920, 1080}));
}

class OptionsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameOptions::Current() = {};
    engine::DisplaySettings::Current() = {};
    engine::InputState::Current() = engine::InputState();
    MainMenu::Progress = ProgressValues{};
    app.engine().RegisterScene(0, [](engine::Scene& scene) {
      engine::GameObject& center = scene.CreateObject("GameCenter");
      center.SetTag("GameCenter");
      center.AddComponent<GameCenter>();
      scene.CreateObject("Menu").AddComponent<MainMenu>().s1 = testing::MenuTestServices::NamedStylesSkin();
    });
    ASSERT_TRUE(app.LoadScene(0));
    app.Step();
  }
  void TearDown() override {
    GameOptions::Current() = {};
    GameOptions::Current().Apply();
    engine::DisplaySettings::Current() = {};
    engine::InputState::Current() = engine::InputState();
  }
  void Press(const std::string& text) {
    ASSERT_TRUE(app.gui().LastPassHasText(text)) << text;
    app.gui().PressButton(text);
    app.Step();
    app.Step();
  }
  void Key(engine::Key key) {
    engine::InputState::Current().BeginFrame();
    engine::InputState::Current().SetKey(key, true);
    app.Step();
    engine::InputState::Current().BeginFrame();
    engine::InputState::Current().SetKey(key, false);
    app.Step();
  }

  testing::MenuTestServices services;
  engine::HeadlessApp app;
};

TEST_F(OptionsScreenTest, TheTitleScreensSettingsChangeSaveAndApplyEachOptionAndBackReturns) {
  Press("Settings");
  EXPECT_TRUE(app.gui().LastPassHasText("> Music volume: 100 %"));
  EXPECT_FALSE(app.gui().LastPassHasText("Start")) << "the title's buttons make way";
  Press("-##Music volume");
  EXPECT_EQ(services.store().GetString("MusicVolume"), "0.9");
  EXPECT_FLOAT_EQ(engine::AudioListener::groupVolume(engine::AudioGroup::Music), 0.9f);
  EXPECT_FLOAT_EQ(engine::AudioListener::groupVolume(engine::AudioGroup::Effects), 1.0f);
  Press("+##Brightness");
  EXPECT_EQ(services.store().GetString("Brightness"), "1.1");
  EXPECT_FLOAT_EQ(engine::DisplaySettings::Current().gamma, 1.1f);
  Press("+##Fullscreen");
  EXPECT_TRUE(engine::DisplaySettings::Current().fullscreen);
  EXPECT_EQ(services.store().GetString("Fullscreen"), "1");
  Press("+##Window size");
  EXPECT_EQ(services.store().GetString("WindowSize"), "1280x720");
  EXPECT_EQ(engine::DisplaySettings::Current().width, 1280);
  Press("+##Invert mouse");
  EXPECT_EQ(services.store().GetString("InvertMouse"), "1");
  Press("+##Mouse sensitivity");
  EXPECT_EQ(services.store().GetString("MouseSensitivity"), "1.25");
  EXPECT_TRUE(app.gui().LastPassHasText("> Mouse sensitivity: 1.25"));
  EXPECT_FALSE(services.store().HasKey("Save1")) << "the progress keys are not written";
  Press("Back");
  EXPECT_TRUE(app.gui().LastPassHasText("Start"));
  EXPECT_FALSE(app.gui().LastPassHasText("-##Music volume"));
}

TEST_F(OptionsScreenTest, TheKeyboardChoosesARowChangesItAndGoesBack) {
  Press("Settings");
  Key(engine::Key::Down);
  EXPECT_TRUE(app.gui().LastPassHasText("> Effects volume: 100 %"));
  Key(engine::Key::Left);
  Key(engine::Key::Left);
  EXPECT_TRUE(app.gui().LastPassHasText("> Effects volume: 80 %"));
  EXPECT_EQ(services.store().GetString("EffectsVolume"), "0.8");
  Key(engine::Key::Up);
  Key(engine::Key::Up);  // round to the last row
  EXPECT_TRUE(app.gui().LastPassHasText("> Window size: 1024x768"));
  Key(engine::Key::Escape);
  EXPECT_TRUE(app.gui().LastPassHasText("Start"));
}

TEST_F(OptionsScreenTest, ValuesStopAtTheirBounds) {
  for (int i = 0; i < 15; ++i) OptionsScreen::Step(0, -1);
  EXPECT_EQ(OptionsScreen::ValueText(0), "0 %");
  for (int i = 0; i < 15; ++i) OptionsScreen::Step(4, 1);
  EXPECT_EQ(OptionsScreen::ValueText(4), "2");
  for (int i = 0; i < 15; ++i) OptionsScreen::Step(6, 1);
  EXPECT_EQ(OptionsScreen::ValueText(6), "3840x1080");
  for (int i = 0; i < 40; ++i) OptionsScreen::Step(2, 1);
  EXPECT_EQ(OptionsScreen::ValueText(2), "10");
}

}  // namespace
}  // namespace Dreadmere
