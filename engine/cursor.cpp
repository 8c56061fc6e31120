/*
 * Holds one cursor state for the whole process and passes real changes on to the installed
 * listener. Setting a value that is already held returns early and calls nobody. SetListener does
 * not call the new listener either, so whoever installs one must apply the current state itself.
 */
#include "engine/cursor.h"

#include <utility>

namespace engine {

namespace {

struct CursorState {
  CursorLockMode lockState = CursorLockMode::None;
  bool visible = true;
  Cursor::Listener listener;
};

CursorState& State() {
  static CursorState state;
  return state;
}

void Notify() {
  const CursorState& state = State();
  if (state.listener) state.listener(state.lockState, state.visible);
}

}  // namespace

CursorLockMode Cursor::lockState() { return State().lockState; }

void Cursor::SetLockState(CursorLockMode mode) {
  if (State().lockState == mode) return;
  State().lockState = mode;
  Notify();
}

bool Cursor::visible() { return State().visible; }

void Cursor::SetVisible(bool visible) {
  if (State().visible == visible) return;
  State().visible = visible;
  Notify();
}

Cursor::Listener Cursor::SetListener(Listener listener) {
  return std::exchange(State().listener, std::move(listener));
}

// The listener stays installed.
void Cursor::Reset() {
  State().lockState = CursorLockMode::None;
  State().visible = true;
}

}  // namespace engine
