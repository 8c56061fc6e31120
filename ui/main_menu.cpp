#include "ui/main_menu.h"

#include <cmath>

#include "engine/advertising.h"
#include "engine/cursor.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/matrix4x4.h"
#include "engine/preferences_current.h"
#include "engine/scene.h"
#include "engine/web_opener.h"
#include "game/game_center.h"
#include "game/game_settings.h"

namespace Dreadmere {

namespace {

constexpr int kLevelCount = 20;
constexpr int kLevelsPerRow = 5;
// Locked levels are drawn dimmed and faded, so they read as out of reach next to the open ones.
constexpr engine::Color32 kLockedTint{110, 110, 110, 190};
constexpr engine::Color32 kNoTint{255, 255, 255, 255};

}  // namespace

MainMenu::MainMenu()
    : gameId(GameSettings::kAdvertisingGameId), testMode(GameSettings::kAdvertisingTestMode) {}

void MainMenu::SaveFile() {
  ProgressValues values = Progress;
  values.SoundLevel = static_cast<float>(SoundLevel);
  Save(values, engine::CurrentPreferences());
}

void MainMenu::LoadFile() {
  Load(Progress, engine::CurrentPreferences());
  SoundLevel = 1;
  engine::Log::Info("Load File", this);
}

void MainMenu::Start() {
  engine::CurrentAdvertising().Initialize(gameId, testMode);

  gameCenterObject = gameObject().scene()->FindWithTag("GameCenter");
  gameCenter = gameCenterObject ? gameCenterObject->GetComponent<GameCenter>() : nullptr;

  Method = 0;
  LoadFile();
  if (engine::Engine* e = engine()) e->SetTimeScale(1);
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
  engine::Log::Info(
      "Level2Unlock=" + std::to_string(Progress.Level2Unlock) + "/" + std::to_string(Progress.Level3Unlock),
      this);
}

std::string MainMenu::BestScoreText(int level) {
  const float* best = Progress.LevelScore(level);
  if (!best || *best == 0 || !std::isfinite(*best)) return {};
  return "Best " + ProgressRealText(*best);
}

const char* MainMenu::LoadingText(int counter) {
  if (counter <= 30) return "Loading";
  if (counter <= 60) return "Loading.";
  if (counter <= 90) return "Loading..";
  return "Loading...";
}

void MainMenu::OnGUI() {
  engine::Gui* gui = engine::Gui::Active();
  if (!gui) return;
  gui->SetSkin(s1);
  gui->SetMatrix(engine::Matrix4x4::Scale({static_cast<float>(gui->screenWidth()) / native_width,
                                           static_cast<float>(gui->screenHeight()) / native_height, 1}));
  const engine::GuiSkin& skin = gui->skin();

  gui->Label({200, 100, 500, 200}, "Dreadmere", skin.Custom(3));

  if (loading) {
    gui->SetDepth(-1);
    // The dots advance once per pass; the counter wraps before it is drawn.
    ++c;
    if (c >= 121) c = 1;
    gui->Label({350, 384, 440, 100}, LoadingText(c), skin.Custom(2));
  }

  // The options screen stands in for the title screen's buttons while it is open.
  if (Method == 0 && options_.isOpen()) {
    options_.Draw(*gui, gameObject().scene());
    return;
  }

  if (Method == 0) {
    if (gui->Button({312, 250, 400, 100}, "Start")) Method = 1;
    if (gui->Button(kSettingsRect, OptionsScreen::kOpenText)) options_.Open();
    // Ends the game; the menu's copy of the progress is what the store holds, so nothing is lost.
    if (gui->Button(kQuitRect, kQuitText))
      if (engine::Engine* e = engine()) e->RequestQuit();
    if (gui->Button({312, 610, 400, 100}, "Facebook"))
      engine::CurrentWebOpener().Open(GameSettings::kSocialPageAddress);
  }

  // "Start" shows the level select in the same pass.
  if (Method == 1) DrawLevelSelect();

  if (Method == 2) loading = true;
}

void MainMenu::DrawLevelSelect() {
  engine::Gui& gui = *engine::Gui::Active();
  gui.Label({330, 235, 500, 200}, "Select a Level", gui.skin().Custom(2));
  // Back to the title, left of the heading; the level buttons below keep their places.
  if (gui.Button(kBackRect, kBackText)) {
    Method = 0;
    return;
  }

  for (int level = 1; level <= kLevelCount; ++level) {
    const int row = (level - 1) / kLevelsPerRow;
    const int column = (level - 1) % kLevelsPerRow;
    const engine::Rect rect{22.0f + 200.0f * static_cast<float>(column),
                            350.0f + 100.0f * static_cast<float>(row), 190, 80};
    const int* unlock = Progress.LevelUnlock(level);
    const bool playable = unlock == nullptr || *unlock != 0;  // level 1 has no unlock: always playable
    if (!playable) {
      gui.SetColor(kLockedTint);
      gui.Button(rect, "Locked");
      gui.SetColor(kNoTint);
      continue;
    }
    // The best score so far, in the gap under the button, once the level has one.
    if (const std::string best = BestScoreText(level); !best.empty())
      gui.Label({rect.x, rect.y + rect.height, rect.width, kBestScoreHeight}, best,
                gui.skin().Custom(kBestScoreStyle));
    // The remaining buttons of this pass are still drawn after a press.
    if (gui.Button(rect, std::to_string(level))) {
      loading = true;
      Method = 2;
      SaveFile();
      if (engine::Engine* e = engine()) e->LoadScene(level);
    }
  }
}

}  // namespace Dreadmere
