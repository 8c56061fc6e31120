/*
 * Keeps the input of one frame as held states plus edges that last until the next BeginFrame.
 * Feeding calls go through Set for keys and buttons and through SetTouch for fingers, and the
 * getters only read what these left behind. BeginFrame must therefore run before the frame's
 * events are fed, or it would wipe them.
 */
#include "engine/input.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// An enum can carry a value outside its list through a cast, so this guards the array index;
// setters ignore such a key and getters answer false.
bool IsValid(Key key) { return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCount; }
bool IsValid(MouseButton button) {
  return static_cast<int>(button) >= 0 && static_cast<int>(button) < kMouseButtonCount;
}

// Orders phases by how much a reader would lose if one were overwritten within a frame; SetTouch
// keeps the higher rank.
int PhaseRank(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      return 3;
    case TouchPhase::Began:
      return 2;
    case TouchPhase::Moved:
      return 1;
    case TouchPhase::Stationary:
      return 0;
  }
  return 0;
}

}  // namespace

InputState& InputState::Current() {
  static InputState state;
  return state;
}

void InputState::Set(Edges& edges, bool down) {
  // Only a change of state makes an edge, so key repeat does not set pressed again.
  if (edges.held == down) return;
  edges.held = down;
  (down ? edges.pressed : edges.released) = true;
}

void InputState::BeginFrame() {
  ++frameIndex_;
  // held is left alone, so a key stays down across frames until its release is reported.
  for (Edges& edges : keys_) edges.pressed = edges.released = false;
  for (Edges& edges : buttons_) edges.pressed = edges.released = false;
  mouseDelta_ = {};
  guiPresses_.clear();
  // A finished touch stays readable for the frame in which it ended and is removed here.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
}

void InputState::SetKey(Key key, bool down) {
  if (IsValid(key)) Set(keys_[static_cast<int>(key)], down);
}

void InputState::SetMouseButton(MouseButton button, bool down) {
  if (IsValid(button)) Set(buttons_[static_cast<int>(button)], down);
}

void InputState::SetMousePosition(ScreenPoint position) { mousePosition_ = position; }

void InputState::AddMouseDelta(float dx, float dy) {
  mouseDelta_.x += dx;
  mouseDelta_.y += dy;
}

void InputState::SetTouch(int fingerId, ScreenPoint position, TouchPhase phase) {
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  if (it == touches_.end()) {
    // A finger not yet known starts with no movement and keeps the phase it was given.
    touches_.push_back(Touch{fingerId, position, {}, phase});
    return;
  }
  // Movement adds up over several reports in a frame: x going 10, 14, 11 gives 4 - 3 = 1.
  it->deltaPosition.x += position.x - it->position.x;
  it->deltaPosition.y += position.y - it->position.y;
  it->position = position;
  // Began followed by Moved in one frame stays Began (2 against 1), while a later Ended replaces
  // it.
  if (PhaseRank(phase) >= PhaseRank(it->phase)) it->phase = phase;
}

void InputState::PressGuiButton(std::string text) { guiPresses_.push_back(std::move(text)); }

void InputState::ReleaseAll() {
  // Going through Set gives a release edge to the keys that were held and to no others.
  for (Edges& edges : keys_) Set(edges, false);
  for (Edges& edges : buttons_) Set(edges, false);
  for (Touch& touch : touches_) {
    if (touch.phase != TouchPhase::Ended) touch.phase = TouchPhase::Canceled;
  }
}

bool InputState::GetKey(Key key) const { return IsValid(key) && keys_[static_cast<int>(key)].held; }
bool InputState::GetKeyDown(Key key) const { return IsValid(key) && keys_[static_cast<int>(key)].pressed; }
bool InputState::GetKeyUp(Key key) const { return IsValid(key) && keys_[static_cast<int>(key)].released; }

bool InputState::anyKey() const {
  // Looks at keys alone; mouse buttons do not count.
  return std::any_of(keys_.begin(), keys_.end(), [](const Edges& e) { return e.held; });
}

float InputState::GetAxis(InputAxis axis) const {
  const bool positive = axis == InputAxis::Horizontal ? GetKey(Key::D) || GetKey(Key::Right)
                                                      : GetKey(Key::W) || GetKey(Key::Up);
  const bool negative = axis == InputAxis::Horizontal ? GetKey(Key::A) || GetKey(Key::Left)
                                                      : GetKey(Key::S) || GetKey(Key::Down);
  // Opposite directions cancel to 0, and D together with Right still gives 1, since each side is a
  // single bool.
  return static_cast<float>(positive) - static_cast<float>(negative);
}

bool InputState::GetMouseButton(MouseButton button) const {
  return IsValid(button) && buttons_[static_cast<int>(button)].held;
}
bool InputState::GetMouseButtonDown(MouseButton button) const {
  return IsValid(button) && buttons_[static_cast<int>(button)].pressed;
}
bool InputState::GetMouseButtonUp(MouseButton button) const {
  return IsValid(button) && buttons_[static_cast<int>(button)].released;
}

std::vector<std::string> InputState::TakeGuiPresses() { return std::exchange(guiPresses_, {}); }

}  // namespace engine
