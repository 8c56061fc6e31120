#pragma once

// The process-wide mouse cursor state: its lock mode and visibility.
//
// Game code sets them; a desktop backend installs a listener to apply them to the window (the
// headless backend keeps the state only). The two settings are independent: the backend decides
// how a locked but visible cursor looks.

#include <functional>

namespace engine {

enum class CursorLockMode {
  None,      // free to move and leave the window
  Locked,    // held at the window's centre; movement arrives as mouse deltas
  Confined,  // kept inside the window
};

class Cursor {
 public:
  // Called after every change, with the new state.
  using Listener = std::function<void(CursorLockMode lockState, bool visible)>;

  static CursorLockMode lockState();
  static void SetLockState(CursorLockMode mode);
  static bool visible();
  static void SetVisible(bool visible);

  // Returns the listener it replaces.
  static Listener SetListener(Listener listener);

  // Back to the start state (not locked, visible), without calling the listener.
  static void Reset();
};

}  // namespace engine
