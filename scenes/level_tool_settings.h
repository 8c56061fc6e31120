#pragma once

// A level's dungeon as a settings file of the korvane tool: the stages the level scene attaches
// (scenes/level_scene.cpp), with the tool's built-in pieces in place of the level's textured ones,
// so that the tool and the workbench make the level's dungeon from its table entry.

#include <nlohmann/json.hpp>

#include "scenes/level_table.h"

namespace Dreadmere {

nlohmann::ordered_json LevelToolSettings(const LevelSettings& level);

}  // namespace Dreadmere
