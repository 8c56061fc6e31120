#pragma once

// The player's options, kept in the preference store under keys of their own beside the progress
// ("Save1" to "Save88" are never touched here). Every value is a JSON string like every
// preference:
//   "MusicVolume"       0 to 1, default "1"
//   "EffectsVolume"     0 to 1, default "1" (every sound but the music)
//   "MouseSensitivity"  0.05 to 10 times the standard 0.2 degrees per pixel, default "1"
//   "InvertMouse"       "1"/"true" or "0"/"false", default "0"
//   "Brightness"        0.5 to 2, a gamma on the 3D view (above 1 lifts the darks), default "1"
//   "Fullscreen"        "1"/"true" or "0"/"false", default "0"
//   "WindowSize"        WIDTHxHEIGHT of the window, one of kWindowSizes, default "1024x768"
// A value that is none of these is ignored with a warning naming the key, and the default holds.

#include <array>
#include <string>

#include "engine/preferences.h"

namespace Dreadmere {

struct WindowSize {
  int width;
  int height;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

struct GameOptions {
  static constexpr char kMusicVolumeKey[] = "MusicVolume";
  static constexpr char kEffectsVolumeKey[] = "EffectsVolume";
  static constexpr char kSensitivityKey[] = "MouseSensitivity";
  static constexpr char kInvertKey[] = "InvertMouse";
  static constexpr char kBrightnessKey[] = "Brightness";
  static constexpr char kFullscreenKey[] = "Fullscreen";
  static constexpr char kWindowSizeKey[] = "WindowSize";

  static constexpr float kMinSensitivity = 0.05f;
  static constexpr float kMaxSensitivity = 10.0f;
  static constexpr float kMinBrightness = 0.5f;
  static constexpr float kMaxBrightness = 2.0f;
  // 4:3, 16:9, 16:10, 21:9 and 32:9 windows.
  static constexpr std::array<WindowSize, 7> kWindowSizes = {
      {{1024, 768}, {1280, 720}, {1280, 960}, {1600, 900}, {1920, 1080}, {2560, 1080}, {3840, 1080}}};

  float musicVolume = 1;
  float effectsVolume = 1;
  float sensitivity = 1;
  bool invert = false;
  float brightness = 1;
  bool fullscreen = false;
  WindowSize window = kWindowSizes[0];

  static GameOptions Read(const engine::PreferenceStore& store);
  // Only the two mouse-look keys (a level's player reads them when the level starts).
  static void ReadLook(const engine::PreferenceStore& store, float& sensitivity, bool& invert);
  // Writes every key above.
  void Write(engine::PreferenceStore& store) const;
  // The volumes to the listener's music and effects groups, brightness and window to the
  // process's display settings.
  void Apply() const;

  // What the game runs with: read from the store at start, changed by the options screen.
  static GameOptions& Current();

  // The text a value is stored as (shortest decimal, "1" for true, "1024x768").
  static std::string NumberText(float value);
  static std::string SizeText(WindowSize size);
};

}  // namespace Dreadmere
