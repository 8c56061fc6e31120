#pragma once

// Scene 21: the credits after the last level. Two congratulation lines stand for 5 s, then
// every credit line scrolls up, the last one is held for 3 s, and the main menu loads.

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/gui_style.h"
#include "engine/routine.h"

namespace Dreadmere {

class EndScript : public engine::ComponentOf<EndScript> {
 public:
  EndScript();

  // In declared order.
  float native_width = 1024;
  float native_height = 768;
  int method = 0;                             // 1 still, 2 scrolling, 3 final hold
  std::shared_ptr<const engine::GuiSkin> s1;  // custom style 7 draws every line
  int a = 0;                                  // scroll offset in reference units
  int b = 0;                                  // frame counter of the scroll step
  // Current y of each credit line.
  int Set0 = 0, Set00 = 0, Set1 = 0, Set2 = 0, Set3 = 0, Set4 = 0, Set5 = 0, Set6 = 0, Set7 = 0, Set8 = 0,
      Set9 = 0, Set10 = 0, Set11 = 0;

  std::string creditedName;
  std::string publisherName;

  static constexpr float kLineWidth = 700;
  static constexpr float kLineHeight = 200;

  // x of every line: centred in the reference space, so on every screen size.
  float LineX() const { return (native_width - kLineWidth) / 2; }

  void Start() override;
  void Update() override;
  void OnGUI() override;

  engine::Routine Hold();   // ends the still phase after 5 s
  engine::Routine Hold2();  // loads the menu 3 s after the last line stopped

 private:
  void DrawLine(int y, const std::string& text) const;
};

}  // namespace Dreadmere
