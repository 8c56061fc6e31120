// The screens of a level, drawn in LevelManagement's GUI pass: the tutorial dialogs of level 1,
// the head-up display with the pause menu, the level-complete and death screens, and the
// "Loading" animation once a scene change was asked for. Their buttons are the only way out of a
// level, and they decide when progress is saved and when an advertisement is shown.

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui.h"
#include "engine/matrix4x4.h"
#include "engine/rect.h"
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

void LevelManagement::OnGUI() {
  engine::Gui* gui = engine::Gui::Active();
  if (!gui) return;

  gui->SetSkin(s1);
  gui->SetMatrix(engine::Matrix4x4::Scale({static_cast<float>(gui->screenWidth()) / native_width,
                                           static_cast<float>(gui->screenHeight()) / native_height, 1}));

  if (ActiveSceneNumber() == 1) DrawTutorial();
  if (!EndLevel && !Dead) DrawHeadUpDisplay();
  if (EndLevel && !loading) DrawLevelComplete();
  if (Dead) DrawDeathScreen();
  if (loading) DrawLoading();
}

void LevelManagement::DrawTutorial() {
  engine::Gui& gui = ActiveGui();
  // One step after the other, so that a step a button changes is acted on in the same pass.
  if (guiMethod == 0) {
    Pause = true;
    if (ShowDialog(gui, DialogA())) guiMethod = 1;
  }
  if (guiMethod == 1) Pause = false;
  if (guiMethod == 2) {
    Pause = true;
    if (ShowDialog(gui, DialogB())) guiMethod = 3;
  }
  if (guiMethod == 3) Pause = false;
  if (guiMethod == 4) {
    Pause = true;
    if (ShowDialog(gui, DialogC())) guiMethod = 5;
  }
  if (guiMethod == 5) {
    Pause = true;
    if (ShowDialog(gui, DialogD())) guiMethod = 6;
  }
  if (guiMethod == 6) {
    Pause = true;
    if (ShowDialog(gui, DialogE())) guiMethod = 7;
  }
  if (guiMethod == 7) Pause = false;
}

void LevelManagement::DrawHeadUpDisplay() {
  engine::Gui& gui = ActiveGui();
  const engine::GuiSkin& skin = gui.skin();
  gui.Label({65, 85, 200, 50}, "Health", skin.Custom(0));
  gui.DrawTexture({0, 110, 215, 30}, PowerBarBack);
  gui.DrawTexture({13, 115, 190, 20}, RedPowerBar);
  if (PowerHeight >= 1) gui.DrawTexture({13, 115, static_cast<float>(PowerHeight), 20}, PowerBar);
  gui.Label({13, 170, 249, 50}, "Score = " + std::to_string(Score), skin.Custom(6));

  if (gui.Button({0, 0, 210, 75}, "Options")) OpenPauseMenu();

  const int wholeSeconds = LevelScreens::WholeSeconds(time);
  minutes = wholeSeconds / 60;
  seconds = wholeSeconds % 60;
  timeStr = LevelScreens::ClockText(minutes, seconds);
  gui.Label({460, 0, 200, 150}, timeStr, skin.Custom(1));

  if (option) DrawPauseMenu();
}

bool LevelManagement::SettingsOpen() const { return settings && settings->isOpen(); }

void LevelManagement::DrawPauseMenu() {
  engine::Gui& gui = ActiveGui();
  // The options screen stands in for the pause menu's buttons while it is open.
  if (SettingsOpen()) {
    settings->Draw(gui, gameObject().scene());
    return;
  }
  // Between "Main Menu" and "Resume", which keep their places.
  if (gui.Button(LevelScreens::kSettingsRect, OptionsScreen::kOpenText)) {
    if (!settings) settings = std::make_shared<OptionsScreen>();
    settings->Open();
  }
  if (gui.Button({350, 250, 300, 100}, "Main Menu")) {
    // Leaving through the pause menu saves nothing and shows no advertisement.
    LoadScene(0);
    SetTimeScale(1);
  }
  if (gui.Button({350, 550, 300, 100}, "Resume")) ClosePauseMenu();
}

void LevelManagement::DrawLevelComplete() {
  engine::Gui& gui = ActiveGui();
  const engine::GuiSkin& skin = gui.skin();
  gui.Label({300, 300, 500, 100}, "Level Complete!", skin.Custom(1));
  gui.Label({350, 400, 500, 100}, "Score = " + std::to_string(Score), skin.Custom(1));

  const int level = ActiveSceneNumber();
  bool onward = false;
  if (level <= 19) {
    if (gui.Button({200, 530, 300, 100}, "Main Menu")) {
      loading = true;
      SaveFile();
      Ads();
      LoadScene(0);
    }
    onward = gui.Button({524, 530, 300, 100}, "Next Level");
  } else {
    // After level 20 the next scene is the credits.
    onward = gui.Button({362, 530, 300, 100}, "Continue");
  }
  if (onward) {
    loading = true;
    const int next = level + 1;
    SaveFile();
    LoadScene(next);
  }
}

void LevelManagement::DrawDeathScreen() {
  engine::Gui& gui = ActiveGui();
  gui.Label({350, 300, 500, 100}, "You Died!", gui.skin().Custom(1));
  if (gui.Button({200, 530, 300, 100}, "Main Menu")) {
    loading = true;
    Ads();
    LoadScene(0);
  }
  if (gui.Button({524, 530, 350, 100}, "Replay Level")) {
    loading = true;
    LoadScene(ActiveSceneNumber());
  }
}

void LevelManagement::DrawLoading() {
  engine::Gui& gui = ActiveGui();
  gui.SetDepth(-1);
  ++c;
  const std::string_view text = LevelScreens::LoadingText(c);
  gui.Label({350, 384, 440, 100}, text, gui.skin().Custom(2));
  // Reset after drawing: the pass at 121 still shows "Loading...", the next one "Loading".
  if (c >= 121) c = 1;
}

}  // namespace Dreadmere
