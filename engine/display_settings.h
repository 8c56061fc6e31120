#pragma once

// How the game wants to be shown, set by the game (its options screen, its preferences) and
// applied by the application each frame: the brightness, a gamma the renderer puts on every
// colour of the 3D scene (1 leaves it; 2 lifts the darks), whether the window fills the screen,
// and the window's size while it does not. The headless application has nothing to apply.

namespace engine {

struct DisplaySettings {
  static constexpr float kMinGamma = 0.5f;
  static constexpr float kMaxGamma = 2.0f;

  float gamma = 1.0f;
  bool fullscreen = false;
  int width = 1024;
  int height = 768;

  // The one of the process; starts at the defaults above.
  static DisplaySettings& Current();

  friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

}  // namespace engine
