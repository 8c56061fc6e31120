/*
 * Carries the cursor state over to SDL, on every change through a listener and once on
 * construction, because installing a listener does not call it. The window must outlive the
 * object, whose destructor still uses it.
 */
#include "engine/desktop/cursor_lock.h"

#include <SDL.h>

namespace engine::desktop {
namespace {

void ApplyTo(SDL_Window* window, CursorLockMode mode, bool visible) {
  SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowGrab(window, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  // Relative mode hides the pointer by itself, so visibility waits until the call that unlocks.
  if (mode != CursorLockMode::Locked) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

CursorLock::CursorLock(SDL_Window* window) : window_(window) {
  previous_ =
      Cursor::SetListener([window](CursorLockMode mode, bool visible) { ApplyTo(window, mode, visible); });
  Apply();
}

CursorLock::~CursorLock() {
  Cursor::SetListener(std::move(previous_));
  SDL_SetRelativeMouseMode(SDL_FALSE);
  SDL_SetWindowGrab(window_, SDL_FALSE);
}

void CursorLock::Apply() const { ApplyTo(window_, Cursor::lockState(), Cursor::visible()); }

}  // namespace engine::desktop
