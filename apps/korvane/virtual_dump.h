#pragma once

// The JSON dump in the tool's format ("korvane-dump/1"): the seed and the log of the run and
// the storeys of the stage, streamed to an std::ostream as it is written (nothing of it is held
// in memory first). docs/dungeon-files.md describes every key.

#include <ostream>
#include <string>
#include <string_view>

#include "apps/korvane/built_map.h"
#include "apps/korvane/compact_json_writer.h"
#include "apps/korvane/virtual_generation.h"
#include "model/virtual_map.h"

namespace korvane_tool {

// One storey: size, start, end, root, room cells, rooms (null when never assigned) and every
// cell's instance list, cells[x][y].
void WriteStoreyJson(CompactJsonWriter& writer, const DungeonGenerator::VirtualMap& map);

// "format", "stage", "seed", "log" and "storeys"; with builtMap also the built map's "objects",
// "mapRotation" and "markers" (apps/korvane/built_dump.h). Ends with a line feed. The caller
// checks the stream.
void WriteDump(std::ostream& out, const VirtualGenerationResult& result, std::string_view stage,
               const BuiltMap* builtMap = nullptr);

// The virtual dump as text.
std::string VirtualDumpText(const VirtualGenerationResult& result);

}  // namespace korvane_tool
