#pragma once

// Scene 0: the title screen and the level select.
//
// The menu keeps its own copy of the progress values and learns about new unlocks and best
// scores only by loading the store when it starts; a level button saves that copy back before
// the level scene loads, so the level reads what the menu read.

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/gui_style.h"
#include "engine/object_ref.h"
#include "engine/rect.h"
#include "ui/options_screen.h"
#include "ui/progress_store.h"

namespace Dreadmere {

class GameCenter;

class MainMenu : public engine::ComponentOf<MainMenu> {
 public:
  MainMenu();

  // In declared order.
  float native_width = 1024;
  float native_height = 768;
  std::shared_ptr<const engine::GuiSkin> s1;  // custom styles 2 and 3 are used
  int Method = 0;                             // 0 title, 1 level select, 2 a level is loading
  int c = 0;                                  // pass counter of the "Loading" animation
  bool loading = false;
  engine::Ref<engine::GameObject> gameCenterObject;
  engine::Ref<GameCenter> gameCenter;
  std::string gameId;
  bool testMode = false;

  // The menu's copy of the progress (all fields but the sound level, which is an int here).
  static inline ProgressValues Progress;
  static inline int SoundLevel = 0;

  void SaveFile();
  void LoadFile();

  void Start() override;
  void OnGUI() override;

  // The label under a level's button in the level select: "Best " and the stored best score,
  // or empty while the level has none (a best of 0 is what a level never finished holds).
  static std::string BestScoreText(int level);
  // The custom style and height of that label.
  static constexpr int kBestScoreStyle = 8;
  static constexpr float kBestScoreHeight = 20;

  // Beside the title screen's "Start" and "Facebook": ends the game.
  static constexpr const char* kQuitText = "Quit";
  static constexpr engine::Rect kQuitRect{312, 490, 400, 100};
  // Beside them too: opens the options screen.
  static constexpr engine::Rect kSettingsRect{312, 370, 400, 100};
  // On the level select: back to the title screen.
  static constexpr const char* kBackText = "Back";
  static constexpr engine::Rect kBackRect{22, 250, 190, 80};

  // The label of the "Loading" animation for a counter value of 1 to 120.
  static const char* LoadingText(int counter);

  OptionsScreen& options() { return options_; }

 private:
  void DrawLevelSelect();
  OptionsScreen options_;
};

}  // namespace Dreadmere
