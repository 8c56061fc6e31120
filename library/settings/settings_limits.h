#pragma once

// The limit of a settings file that depends on more than one field: the floor positions of all
// storeys together (MapWidth x MapHeight x numberOfStoreys), a default the run may raise
// (WorkLimits). It is checked on the whole file, once every field has been checked on its own,
// and before any work is done. A refusal names the key that the file gives (a limit broken only
// by defaults is not refused, as the defaults were never the user's choice), the limit and how
// to raise it.

#include <string>

#include <nlohmann/json.hpp>

#include "library/settings/work_limits.h"

namespace korvane_tool {

// SettingsError naming file and key.
void CheckSettingsLimits(const nlohmann::json& root, const std::string& file, const WorkLimits& limits);

}  // namespace korvane_tool
