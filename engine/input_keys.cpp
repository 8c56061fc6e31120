/*
 * Maps keys and mouse buttons to names and back through two tables indexed by enum value. Lookups
 * by name scan a table ignoring ASCII case and give nullopt when nothing matches.
 */
#include "engine/input_keys.h"

namespace engine {

namespace {

// The order must follow the Key enum, because the index is the key's value. A key added to the
// enum without a name here would compile and get an empty name.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "W",    "A",    "S",     "D",     "Q",     "E",      "R",   "F",         "P",     "M",       "Up",
    "Down", "Left", "Right", "Space", "Enter", "Escape", "Tab", "Backspace", "Shift", "Control",
};

constexpr std::array<std::string_view, kMouseButtonCount> kMouseButtonNames = {"left", "right", "middle"};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string_view KeyName(Key key) {
  const int index = static_cast<int>(key);
  // A value outside the enum yields "?", which KeyFromName does not turn back into a key.
  return index >= 0 && index < kKeyCount ? kKeyNames[index] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (EqualsIgnoringCase(kKeyNames[i], name)) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::string_view AllKeyNames() {
  // Built on the first call and kept for the whole run, so the returned view stays valid.
  static const std::string names = [] {
    std::string joined;
    for (std::string_view name : kKeyNames) {
      if (!joined.empty()) joined += ", ";
      joined += name;
    }
    return joined;
  }();
  return names;
}

std::string_view MouseButtonName(MouseButton button) {
  const int index = static_cast<int>(button);
  return index >= 0 && index < kMouseButtonCount ? kMouseButtonNames[index] : std::string_view("?");
}

std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
  for (int i = 0; i < kMouseButtonCount; ++i) {
    if (EqualsIgnoringCase(kMouseButtonNames[i], name)) return static_cast<MouseButton>(i);
  }
  return std::nullopt;
}

}  // namespace engine
