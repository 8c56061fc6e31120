#pragma once

// Feeds SDL's events into engine::InputState: keys by their position on the keyboard (so WASD
// works on every layout), mouse buttons, position and relative movement, touch fingers in window
// pixels. Losing the window's focus releases everything, so no key stays stuck down.

#include "engine/input.h"

union SDL_Event;

namespace engine::desktop {

struct WindowEvents {
  bool quit = false;
  bool resized = false;
};

// Reports one event to the state; returns what it means for the window.
WindowEvents ApplySdlEvent(const SDL_Event& event, InputState& state, int windowWidth, int windowHeight);

}  // namespace engine::desktop
