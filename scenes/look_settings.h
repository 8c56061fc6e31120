#pragma once

// The player's mouse-look settings, read from the preference store:
//   "MouseSensitivity"  a multiplier of the standard 0.2 degrees per pixel, from 0.05 to 10
//                       (default 1);
//   "InvertMouse"       "1" or "true": moving the mouse up looks down (default "0").
// A value that is not one of these is ignored with a warning naming the key, and the default
// holds (ui/game_options.h reads them, with the player's other options).

#include "engine/character_controller_first_person.h"
#include "engine/preferences.h"
#include "ui/game_options.h"

namespace Dreadmere {

struct LookSettings {
  static constexpr const char* kSensitivityKey = GameOptions::kSensitivityKey;
  static constexpr const char* kInvertKey = GameOptions::kInvertKey;
  static constexpr float kStandardDegreesPerPixel = 0.2f;
  static constexpr float kMinSensitivity = GameOptions::kMinSensitivity;
  static constexpr float kMaxSensitivity = GameOptions::kMaxSensitivity;

  float sensitivity = 1;
  bool invert = false;

  static LookSettings Read(const engine::PreferenceStore& store);
  void ApplyTo(engine::FirstPersonController& controller) const;
};

}  // namespace Dreadmere
