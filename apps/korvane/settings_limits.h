#pragma once

// The limits of a settings file that depend on more than one field: the floor positions of all
// storeys together, room sizes (at most the map's size), room counts (at most the storey's floor
// positions) and the depth of the BSP tree (what the map can hold). They are checked on the
// whole file, once every field has been checked on its own, and before any work is done. A
// refusal names the key that the file gives (a limit broken only by defaults is not refused,
// as the defaults were never the user's choice) and the limit.

#include <string>

#include <nlohmann/json.hpp>

namespace korvane_tool {

// SettingsError naming file and key.
void CheckSettingsLimits(const nlohmann::json& root, const std::string& file);

}  // namespace korvane_tool
