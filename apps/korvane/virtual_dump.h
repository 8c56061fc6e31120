#pragma once

// The "virtual" dump: the storeys as the virtual map generator returned them, with the seed and
// the log of the run, as one JSON object in the tool's dump format ("korvane-dump/1").

#include <string>

#include <nlohmann/json.hpp>

#include "apps/korvane/virtual_generation.h"
#include "model/virtual_map.h"

namespace korvane_tool {

// One storey: size, start, end, root, room cells, rooms (null when never assigned) and every
// cell's instance list, cells[x][y].
nlohmann::ordered_json StoreyJson(const DungeonGenerator::VirtualMap& map);
nlohmann::ordered_json VirtualDumpJson(const VirtualGenerationResult& result);
// The dump as written: indented, with a final line feed.
std::string VirtualDumpText(const VirtualGenerationResult& result);

}  // namespace korvane_tool
