#pragma once

// The screens of a level, drawn in LevelManagement's GUI pass, with their layout and texts.
// Rectangles are in the 1024 x 768 reference space.

#include <memory>
#include <string>
#include <string_view>

#include "engine/rect.h"

namespace Dreadmere {

class LevelGui;

// The tutorial, head-up display, pause menu (with its options screen), level-complete, death and
// loading screens, for one level controller's `screens`.
std::shared_ptr<LevelGui> MakeLevelScreens();

}  // namespace Dreadmere

namespace Dreadmere::LevelScreens {

inline constexpr engine::Rect kDialogBox{175, 200, 700, 370};
inline constexpr engine::Rect kDialogContinue{387, 450, 250, 100};
inline constexpr float kDialogLineWidth = 700;
inline constexpr float kDialogLineHeight = 100;
inline constexpr int kDialogStyle = 4;
// The pause menu's "Settings", between its "Main Menu" and "Resume".
inline constexpr engine::Rect kSettingsRect{350, 400, 300, 100};

// The clock's whole seconds: the fraction dropped toward zero, held inside the int range.
int WholeSeconds(float seconds);
// Minutes, ":", and the seconds as at least two digits (65 s -> "1:05", 3600 s -> "60:00").
std::string ClockText(int minutes, int seconds);
// The "Loading" animation's text for its frame counter (1-30, 31-60, 61-90, 91 and above).
std::string_view LoadingText(int frame);

}  // namespace Dreadmere::LevelScreens
