#pragma once

// The keys and mouse buttons the game and its first-person controller read, with the names
// input scripts use for them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key {
  W,
  A,
  S,
  D,
  Q,
  E,
  R,
  F,
  P,
  M,
  Up,
  Down,
  Left,
  Right,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  Shift,
  Control,
};
inline constexpr int kKeyCount = static_cast<int>(Key::Control) + 1;

enum class MouseButton { Left, Right, Middle };
inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Middle) + 1;

// "W", "Up", "Escape", ... as in the enum.
std::string_view KeyName(Key key);
// Case-insensitive inverse of KeyName.
std::optional<Key> KeyFromName(std::string_view name);
// The names of all keys, comma-separated, for error messages.
std::string_view AllKeyNames();

// "left", "right", "middle".
std::string_view MouseButtonName(MouseButton button);
std::optional<MouseButton> MouseButtonFromName(std::string_view name);

// ASCII case-insensitive equality, shared by the name lookups.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace engine
