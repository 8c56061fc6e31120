#pragma once

// The preference file's format: one JSON object whose members are the keys and whose values are
// JSON strings, written with sorted keys and two-space indentation, UTF-8, ending in a newline:
//
//   {
//     "Save1": "1",
//     "Save20": "490"
//   }
//
// JSON escapes hold any text exactly (quotes, backslashes, control characters, NUL). Anything
// else, including a value that is not a string, makes the whole file unreadable as a store.

#include <optional>
#include <string>
#include <string_view>

#include "engine/preferences_in_memory.h"

namespace engine {

// The values must be valid UTF-8, as the stores guarantee.
std::string EncodePreferences(const PreferenceValues& values);

// Nothing, with the reason in *error, when the text is not a store.
std::optional<PreferenceValues> DecodePreferences(std::string_view text, std::string* error);

}  // namespace engine
