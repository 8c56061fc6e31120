#pragma once

// The preference file's format: one JSON object whose members are the keys and whose values are
// JSON strings, written with sorted keys and two-space indentation, UTF-8, ending in a newline:
//
//   {
//     "Save1": "1",
//     "Save20": "490"
//   }
//
// JSON escapes hold any text exactly (quotes, backslashes, control characters, NUL). A member
// whose value is not a string (a number, null, an object...) costs only that key: it is dropped
// and reported; so is a key given again after a member with a text (the first text is kept). Text
// that is not a JSON object makes the whole file unreadable as a store.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/preferences_in_memory.h"

namespace engine {

// The values must be valid UTF-8, as the stores guarantee.
std::string EncodePreferences(const PreferenceValues& values);

struct DecodedPreferences {
  PreferenceValues values;
  // One line per dropped member, naming its key (JSON-escaped) and what its value was, e.g.
  // "\"Save1\" holds a number, not a text".
  std::vector<std::string> droppedKeys;
  // One line per member whose key an earlier member with a text already had, naming the key; the
  // first text is kept (a later one would silently undo an unlock).
  std::vector<std::string> repeatedKeys;
};

// Nothing, with the reason in *error, when the text is not a store.
std::optional<DecodedPreferences> DecodePreferences(std::string_view text, std::string* error);

}  // namespace engine
