/*
 * Translates SDL events into changes of the engine's input state. ApplySdlEvent handles one event
 * per call: it maps SDL codes through KeyOf and ButtonOf, writes the outcome to the InputState,
 * and hands back only what concerns the window itself. Nothing is kept between calls.
 */
#include "engine/desktop/sdl_input.h"

#include <SDL.h>

#include <optional>

namespace engine::desktop {
namespace {

// Keys outside this list give nullopt, and the caller then leaves the state alone. A new key needs
// a case here before the game can see it.
std::optional<Key> KeyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_Q:
      return Key::Q;
    case SDL_SCANCODE_E:
      return Key::E;
    case SDL_SCANCODE_R:
      return Key::R;
    case SDL_SCANCODE_F:
      return Key::F;
    case SDL_SCANCODE_P:
      return Key::P;
    case SDL_SCANCODE_M:
      return Key::M;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return Key::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return Key::Control;
    default:
      return std::nullopt;
  }
}

// Extra buttons, such as the side buttons of a mouse, give nullopt.
std::optional<MouseButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The window size is used only to scale finger positions. Both result flags stay false for events
// that do not concern the window.
WindowEvents ApplySdlEvent(const SDL_Event& e, InputState& state, int windowWidth, int windowHeight) {
  WindowEvents result;
  switch (e.type) {
    case SDL_QUIT:
      result.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) state.ReleaseAll();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        result.resized = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL repeats key-down events while a key is held, so SetKey can receive true several times
      // before the release.
      if (auto key = KeyOf(e.key.keysym.scancode)) state.SetKey(*key, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events too
      state.SetMousePosition({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      // Movement is passed on separately from position, because in SDL's relative mouse mode the
      // cursor stays put while xrel and yrel still report motion.
      state.AddMouseDelta(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The same filter as for motion; without it a tap would count as both a click and a touch.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Set before the button, so the state already holds the place of the click when the press is
      // recorded.
      state.SetMousePosition({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      if (auto button = ButtonOf(e.button.button))
        state.SetMouseButton(*button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates are normalised to the window.
      const ScreenPoint p{e.tfinger.x * static_cast<float>(windowWidth),
                          e.tfinger.y * static_cast<float>(windowHeight)};
      // In a window 1024 wide, a finger at x = 0.5 has been placed at pixel 512. Of the three
      // event types that reach this case, whatever is neither down nor up is a motion.
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      // SDL's finger ids are 64 bits wide. Keeping the low 31 gives a non-negative int, and the
      // same finger maps to the same number from touch to release.
      state.SetTouch(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), p, phase);
      break;
    }
    default:
      break;
  }
  return result;
}

}  // namespace engine::desktop
