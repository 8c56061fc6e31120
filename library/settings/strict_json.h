#pragma once

// Parses the text of a settings file more strictly than JSON itself asks: a key that appears
// twice in one object is refused (naming it) instead of the last one silently winning, and a
// number too large for a double is refused with a message instead of an exception escaping.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace korvane_tool {

// SettingsError naming file (and the key, for a duplicate) when text is not valid JSON, holds a
// duplicate key or a number out of range.
nlohmann::json ParseStrictJson(std::string_view text, const std::string& file);

}  // namespace korvane_tool
