#pragma once

// Applies engine::Cursor's lock mode and visibility to the SDL window: a locked cursor becomes
// SDL's relative mouse mode (hidden, movement only), a confined one is grabbed inside the window.
// Installed for the listener's lifetime; the previous listener comes back on destruction.

#include "engine/cursor.h"

struct SDL_Window;

namespace engine::desktop {

class CursorLock {
 public:
  explicit CursorLock(SDL_Window* window);
  ~CursorLock();
  CursorLock(const CursorLock&) = delete;
  CursorLock& operator=(const CursorLock&) = delete;

  // Re-applies the current state (after the window regains focus).
  void Apply() const;

 private:
  SDL_Window* window_;
  Cursor::Listener previous_;
};

}  // namespace engine::desktop
