// The mouse-look preferences: "MouseSensitivity" scales the standard 0.2 degrees per pixel,
// "InvertMouse" turns the vertical look round; a bad value keeps the default with a warning that
// names the key; a level's player looks with what the preference file says.

#include "scenes/look_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/character_controller_first_person.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/preferences_current.h"
#include "engine/preferences_in_memory.h"
#include "tests/scenes/scene_fixture.h"

namespace Dreadmere::testing {
namespace {

TEST(LookSettings, ReadsSensitivityAndInvertAndKeepsDefaultsForBadValues) {
  struct Case {
    const char* sensitivity;  // nullptr: key absent
    const char* invert;
    float expectedSensitivity;
    bool expectedInvert;
    bool warns;
  };
  // The bad rows fail in different ways: "fast" is no number, "2x" only starts with one, and "0"
  // and "11" parse but are refused as out of range. "nan" compares false with every bound, so a
  // check of the form "below the minimum or above the maximum" would let it through.
  for (const Case& c : {Case{nullptr, nullptr, 1, false, false}, Case{"2", "1", 2, true, false},
                        Case{"0.5", "true", 0.5f, true, false}, Case{"1.25", "false", 1.25f, false, false},
                        Case{"fast", "0", 1, false, true}, Case{"0", nullptr, 1, false, true},
                        Case{"11", nullptr, 1, false, true}, Case{"nan", nullptr, 1, false, true},
                        Case{nullptr, "yes", 1, false, true}, Case{"2x", nullptr, 1, false, true}}) {
    // A new store for each case keeps an absent key absent; a shared one would still hold the
    // previous row's value.
    engine::InMemoryPreferenceStore store;
    if (c.sensitivity) store.SetString(LookSettings::kSensitivityKey, c.sensitivity);
    if (c.invert) store.SetString(LookSettings::kInvertKey, c.invert);
    // Must exist before Read so that it catches the warning, and is new for each case so that an
    // earlier row's warning can't count.
    engine::LogCapture log;
    const LookSettings settings = LookSettings::Read(store);
    const std::string label =
        std::string(c.sensitivity ? c.sensitivity : "-") + " " + (c.invert ? c.invert : "-");
    EXPECT_FLOAT_EQ(settings.sensitivity, c.expectedSensitivity) << label;
    EXPECT_EQ(settings.invert, c.expectedInvert) << label;
    // Either key satisfies this check, so it doesn't tell which one was warned about.
    const bool warned = log.Contains(engine::LogLevel::Warning, LookSettings::kSensitivityKey) ||
                        log.Contains(engine::LogLevel::Warning, LookSettings::kInvertKey);
    EXPECT_EQ(warned, c.warns) << label;
  }
}

class LookPreferences : public GameFixture {};

TEST_F(LookPreferences, ALevelsPlayerLooksWithThePreferencesSettings) {
  // Set before the level is built; SetUp has put an in-memory store in place, so these values end
  // with the test.
  engine::CurrentPreferences().SetString(LookSettings::kSensitivityKey, "1.5");
  engine::CurrentPreferences().SetString(LookSettings::kInvertKey, "1");
  NewGame();
  ASSERT_TRUE(game().Start(2));
  game().app().Step();
  auto* controller = Player()->GetComponent<engine::FirstPersonController>();
  ASSERT_NE(controller, nullptr);
  // The preference is a factor, the controller's value is degrees per pixel: 1.5 * 0.2 = 0.3.
  EXPECT_FLOAT_EQ(controller->lookSensitivity, 0.3f);
  EXPECT_TRUE(controller->invertLook);
}

TEST_F(LookPreferences, WithoutPreferencesMouseUpLooksUpInALevel) {
  NewGame();
  ASSERT_TRUE(game().Start(2));
  game().app().Step();
  engine::InputState& input = engine::InputState::Current();
  input.BeginFrame();
  input.AddMouseDelta(0, -60);  // the mouse moves up the screen
  game().app().Step();
  input.BeginFrame();
  engine::GameObject* camera = game().scene().Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera->name(), "Main Camera");
  // 60 pixels at 0.2 degrees are 12 degrees, and sin(12°) is about 0.21; an inverted look would
  // give a negative y.
  EXPECT_GT(camera->transform().forward().y, 0.1f);
}

}  // namespace
}  // namespace Dreadmere::testing
