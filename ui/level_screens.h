#pragma once

// Layout and texts shared by the screens of a level (LevelManagement's GUI pass, defined in
// ui/level_screens.cpp). Rectangles are in the 1024 x 768 reference space.

#include <string>
#include <string_view>

#include "engine/rect.h"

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
