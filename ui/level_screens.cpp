// The screens of a level, drawn in LevelManagement's GUI pass: the tutorial dialogs of level 1,
// the head-up display with the pause menu, the level-complete and death screens, and the
// "Loading" animation once a scene change was asked for. Their buttons are the only way out of a
// level, and they decide when progress is saved and when an advertisement is shown.

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui.h"
#include "engine/matrix4x4.h"
#include "engine/rect.h"
#include "game/level_gui.h"
#include "game/level_management.h"
#include "ui/level_screens.h"
#include "ui/options_screen.h"

namespace Dreadmere {

namespace {

struct DialogLine {
  float x, y;
  std::string_view text;
};

using Dialog = std::vector<DialogLine>;

const Dialog& DialogA() {
  static const Dialog d = {{250, 250, "Welcome to the Dreadmere."},
                           {250, 325, "Your first goal is to find the key."}};
  return d;
}
const Dialog& DialogB() {
  static const Dialog d = {{300, 250, "Now you have the key find"}, {300, 325, "the piece of candy."}};
  return d;
}
const Dialog& DialogC() {
  static const Dialog d = {{220, 225, "Each maze will have keys you will"},
                           {220, 275, "have to find to complete the level"},
                           {220, 325, "There will be candy to increse"},
                           {220, 375, "your score and health if needed."}};
  return d;
}
const Dialog& DialogD() {
  static const Dialog d = {{325, 250, "Be on the look out for"},
                           {325, 325, "creatures of the night."},
                           {360, 400, "They can kill you."}};
  return d;
}
const Dialog& DialogE() {
  static const Dialog d = {{230, 250, "Now you found everything you can"},
                           {230, 325, "go to the door and end the level."}};
  return d;
}

// Draws a tutorial dialog; true when its "Continue" was pressed in this pass.
bool ShowDialog(engine::Gui& gui, const Dialog& dialog) {
  gui.Box(LevelScreens::kDialogBox, "");
  for (const DialogLine& line : dialog)
    gui.Label({line.x, line.y, LevelScreens::kDialogLineWidth, LevelScreens::kDialogLineHeight}, line.text,
              gui.skin().Custom(LevelScreens::kDialogStyle));
  return gui.Button(LevelScreens::kDialogContinue, "Continue");
}

engine::Gui& ActiveGui() { return *engine::Gui::Active(); }

// The screens of one level controller; they keep the options screen opened from its pause menu.
class LevelScreensGui final : public LevelGui {
 public:
  void Draw(LevelManagement& level) override;
  bool TakesEscape() const override { return settings_ && settings_->isOpen(); }

 private:
  void DrawTutorial();
  void DrawHeadUpDisplay(LevelManagement& level);
  void DrawPauseMenu(LevelManagement& level);
  void DrawLevelComplete(LevelManagement& level);
  void DrawDeathScreen(LevelManagement& level);
  void DrawLoading(LevelManagement& level);

  std::unique_ptr<OptionsScreen> settings_;  // made when first opened
};

using LM = LevelManagement;

}  // namespace

int LevelScreens::WholeSeconds(float seconds) {
  // A time past what an int holds is shown as the largest one instead of being undefined.
  if (std::isnan(seconds)) return 0;
  if (seconds >= 2147483647.0f) return 2147483647;
  if (seconds <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(seconds);
}

std::string LevelScreens::ClockText(int minutes, int seconds) {
  std::string secondsText = std::to_string(seconds);
  if (secondsText.size() < 2) secondsText.insert(0, "0");
  return std::to_string(minutes) + ":" + secondsText;
}

std::string_view LevelScreens::LoadingText(int frame) {
  if (frame <= 30) return "Loading";
  if (frame <= 60) return "Loading.";
  if (frame <= 90) return "Loading..";
  return "Loading...";
}

std::shared_ptr<LevelGui> MakeLevelScreens() { return std::make_shared<LevelScreensGui>(); }

void LevelScreensGui::Draw(LevelManagement& level) {
  engine::Gui* gui = engine::Gui::Active();
  if (!gui) return;

  gui->SetSkin(level.s1);
  gui->SetMatrix(
      engine::Matrix4x4::Scale({static_cast<float>(gui->screenWidth()) / level.native_width,
                                static_cast<float>(gui->screenHeight()) / level.native_height, 1}));

  if (level.ActiveSceneNumber() == 1) DrawTutorial();
  if (!LM::EndLevel && !level.Dead) DrawHeadUpDisplay(level);
  if (LM::EndLevel && !level.loading) DrawLevelComplete(level);
  if (level.Dead) DrawDeathScreen(level);
  if (level.loading) DrawLoading(level);
}

void LevelScreensGui::DrawTutorial() {
  engine::Gui& gui = ActiveGui();
  int& step = LM::guiMethod;
  bool& paused = LM::Pause;
  // One step after the other, so that a step a button changes is acted on in the same pass.
  if (step == 0) {
    paused = true;
    if (ShowDialog(gui, DialogA())) step = 1;
  }
  if (step == 1) paused = false;
  if (step == 2) {
    paused = true;
    if (ShowDialog(gui, DialogB())) step = 3;
  }
  if (step == 3) paused = false;
  if (step == 4) {
    paused = true;
    if (ShowDialog(gui, DialogC())) step = 5;
  }
  if (step == 5) {
    paused = true;
    if (ShowDialog(gui, DialogD())) step = 6;
  }
  if (step == 6) {
    paused = true;
    if (ShowDialog(gui, DialogE())) step = 7;
  }
  if (step == 7) paused = false;
}

void LevelScreensGui::DrawHeadUpDisplay(LevelManagement& level) {
  engine::Gui& gui = ActiveGui();
  const engine::GuiSkin& skin = gui.skin();
  gui.Label({65, 85, 200, 50}, "Health", skin.Custom(0));
  gui.DrawTexture({0, 110, 215, 30}, level.PowerBarBack);
  gui.DrawTexture({13, 115, 190, 20}, level.RedPowerBar);
  if (level.PowerHeight >= 1)
    gui.DrawTexture({13, 115, static_cast<float>(level.PowerHeight), 20}, level.PowerBar);
  gui.Label({13, 170, 249, 50}, "Score = " + std::to_string(LM::Score), skin.Custom(6));

  if (gui.Button({0, 0, 210, 75}, "Options")) level.OpenPauseMenu();

  const int wholeSeconds = LevelScreens::WholeSeconds(level.time);
  level.minutes = wholeSeconds / 60;
  level.seconds = wholeSeconds % 60;
  level.timeStr = LevelScreens::ClockText(level.minutes, level.seconds);
  gui.Label({460, 0, 200, 150}, level.timeStr, skin.Custom(1));

  if (level.option) DrawPauseMenu(level);
}

void LevelScreensGui::DrawPauseMenu(LevelManagement& level) {
  engine::Gui& gui = ActiveGui();
  // The options screen stands in for the pause menu's buttons while it is open.
  if (TakesEscape()) {
    settings_->Draw(gui, level.gameObject().scene());
    return;
  }
  // Between "Main Menu" and "Resume", which keep their places.
  if (gui.Button(LevelScreens::kSettingsRect, OptionsScreen::kOpenText)) {
    if (!settings_) settings_ = std::make_unique<OptionsScreen>();
    settings_->Open();
  }
  if (gui.Button({350, 250, 300, 100}, "Main Menu")) {
    // Leaving through the pause menu saves nothing and shows no advertisement.
    level.LoadScene(0);
    level.SetTimeScale(1);
  }
  if (gui.Button({350, 550, 300, 100}, "Resume")) level.ClosePauseMenu();
}

void LevelScreensGui::DrawLevelComplete(LevelManagement& level) {
  engine::Gui& gui = ActiveGui();
  const engine::GuiSkin& skin = gui.skin();
  gui.Label({300, 300, 500, 100}, "Level Complete!", skin.Custom(1));
  gui.Label({350, 400, 500, 100}, "Score = " + std::to_string(LM::Score), skin.Custom(1));

  const int number = level.ActiveSceneNumber();
  bool onward = false;
  if (number <= 19) {
    if (gui.Button({200, 530, 300, 100}, "Main Menu")) {
      level.loading = true;
      level.SaveFile();
      level.Ads();
      level.LoadScene(0);
    }
    onward = gui.Button({524, 530, 300, 100}, "Next Level");
  } else {
    // After level 20 the next scene is the credits.
    onward = gui.Button({362, 530, 300, 100}, "Continue");
  }
  if (onward) {
    level.loading = true;
    const int next = number + 1;
    level.SaveFile();
    level.LoadScene(next);
  }
}

void LevelScreensGui::DrawDeathScreen(LevelManagement& level) {
  engine::Gui& gui = ActiveGui();
  gui.Label({350, 300, 500, 100}, "You Died!", gui.skin().Custom(1));
  if (gui.Button({200, 530, 300, 100}, "Main Menu")) {
    level.loading = true;
    level.Ads();
    level.LoadScene(0);
  }
  if (gui.Button({524, 530, 350, 100}, "Replay Level")) {
    level.loading = true;
    level.LoadScene(level.ActiveSceneNumber());
  }
}

void LevelScreensGui::DrawLoading(LevelManagement& level) {
  engine::Gui& gui = ActiveGui();
  gui.SetDepth(-1);
  int& c = level.c;
  ++c;
  const std::string_view text = LevelScreens::LoadingText(c);
  gui.Label({350, 384, 440, 100}, text, gui.skin().Custom(2));
  // Reset after drawing: the pass at 121 still shows "Loading...", the next one "Loading".
  if (c >= 121) c = 1;
}

}  // namespace Dreadmere
