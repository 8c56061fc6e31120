#pragma once

// JSON text that stays readable for dumps: objects one key per line, short arrays (locations,
// instance lists, a grid column) on one line, longer nestings one element per line.

#include <string>

#include <nlohmann/json.hpp>

namespace korvane_tool::reference {

std::string CompactJsonText(const nlohmann::ordered_json& value);

}  // namespace korvane_tool::reference
