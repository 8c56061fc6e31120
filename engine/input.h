#pragma once

// The frame-based input state that the game and the first-person controller read.
//
// A backend (desktop events, a replayed script, a test) feeds it: BeginFrame() opens a frame,
// then Set...(), Add...() report what happened. Readers see:
//   - keys and mouse buttons held, pressed this frame and released this frame; a press and
//     release within one frame shows both edges, so a short tap is never lost;
//   - the movement axes from WASD and the arrow keys;
//   - mouse position and the mouse movement of this frame (deltas arrive separately from the
//     position, because a locked cursor has movement but no changing position);
//   - touches with id, position, movement this frame and phase;
//   - GUI button presses by button text, for the GUI layer to pick up during the frame.

#include <array>
#include <string>
#include <vector>

#include "engine/input_keys.h"

namespace engine {

// Screen position or movement in pixels.
struct ScreenPoint {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const ScreenPoint&) const = default;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  ScreenPoint position;
  ScreenPoint deltaPosition;  // movement this frame
  TouchPhase phase = TouchPhase::Began;
};

enum class InputAxis { Horizontal, Vertical };

class InputState {
 public:
  // The state the frame loop feeds and scripts read.
  static InputState& Current();

  // Opens the next frame: clears this frame's edges, mouse movement and GUI presses, drops
  // touches that ended or were cancelled, and marks the others stationary.
  void BeginFrame();
  // -1 before the first frame, then 0, 1, 2, ...
  long frameIndex() const { return frameIndex_; }

  // Repeated reports of the same state (key repeat) are ignored.
  void SetKey(Key key, bool down);
  void SetMouseButton(MouseButton button, bool down);
  void SetMousePosition(ScreenPoint position);
  void AddMouseDelta(float dx, float dy);
  // Updates or adds the touch. Within one frame, Ended or Canceled outrank Began, which outranks
  // Moved and Stationary, so no phase a reader must see is overwritten.
  void SetTouch(int fingerId, ScreenPoint position, TouchPhase phase);
  void PressGuiButton(std::string text);
  // Releases every key and button and cancels every touch (the window lost focus).
  void ReleaseAll();

  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  bool anyKey() const;

  // -1, 0 or 1. Horizontal: D or Right minus A or Left. Vertical: W or Up minus S or Down.
  float GetAxis(InputAxis axis) const;

  bool GetMouseButton(MouseButton button) const;
  bool GetMouseButtonDown(MouseButton button) const;
  bool GetMouseButtonUp(MouseButton button) const;
  ScreenPoint mousePosition() const { return mousePosition_; }
  ScreenPoint mouseDelta() const { return mouseDelta_; }

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  // The GUI presses of this frame, in order.
  const std::vector<std::string>& guiPresses() const { return guiPresses_; }
  // Hands the presses over and forgets them, so a press fires once however many GUI passes run.
  std::vector<std::string> TakeGuiPresses();

 private:
  struct Edges {
    bool held = false;
    bool pressed = false;
    bool released = false;
  };
  static void Set(Edges& edges, bool down);

  std::array<Edges, kKeyCount> keys_{};
  std::array<Edges, kMouseButtonCount> buttons_{};
  ScreenPoint mousePosition_;
  ScreenPoint mouseDelta_;
  std::vector<Touch> touches_;
  std::vector<std::string> guiPresses_;
  long frameIndex_ = -1;
};

}  // namespace engine
