#pragma once

// The options screen, opened from the title screen and from a level's pause menu: one row per
// option ("Music volume: 80 %") with a "-" and a "+" button to lower and raise it (their whole
// texts "-##Music volume", "+##Music volume"; a toggle turns either way), and "Back". The keyboard works it
// too: Up and Down choose a row (marked "> "), Left and Right change it, Escape goes back. Every change is
// applied at once (GameOptions::Apply, and the mouse look of a player in the scene) and saved to the
// preference store.

#include <string>

#include "engine/gui.h"
#include "engine/scene.h"

namespace Dreadmere {

class OptionsScreen {
 public:
  static constexpr int kRows = 7;
  static constexpr const char* kOpenText = "Settings";
  static constexpr const char* kBackText = "Back";
  static constexpr const char* kTitle = "Settings";

  void Open();
  bool isOpen() const { return open_; }
  void Close() { open_ = false; }
  int selected() const { return selected_; }

  // Draws the screen in the 1024 x 768 reference space while it is open; scene: where a player's
  // mouse look follows a changed sensitivity or invert. Keys are read once per input frame,
  // however many GUI passes a frame has.
  void Draw(engine::Gui& gui, engine::Scene* scene);

  // The row's name and its value as shown.
  static std::string RowName(int row);
  static std::string ValueText(int row);
  // The texts of the row's "-" and "+" buttons.
  static std::string LowerText(int row);
  static std::string RaiseText(int row);
  // One step of a row's value down (-1) or up (+1), within its bounds.
  static void Step(int row, int direction);

 private:
  void Changed(engine::Scene* scene);

  bool open_ = false;
  int selected_ = 0;
  long keysFrame_ = -2;
};

}  // namespace Dreadmere
