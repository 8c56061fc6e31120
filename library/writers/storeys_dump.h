#pragma once

// The JSON dump in the tool's format ("korvane-dump/1") of a run's storeys: the seed and the log
// of the run and the storeys of the stage, streamed to an std::ostream as it is written (nothing
// of it is held in memory first). docs/dungeon-files.md describes every key.

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "library/writers/compact_json_writer.h"
#include "model/virtual_map.h"

namespace korvane_tool {

// One storey: size, start, end, root, room cells, rooms (null when never assigned) and every
// cell's instance list, cells[x][y].
void WriteStoreyJson(CompactJsonWriter& writer, const DungeonGenerator::VirtualMap& map);

// What a dump tells of its run.
struct StoreysDumpRun {
  std::uint32_t seed = 0;
  const std::vector<base::LogEntry>& log;
  // Storey 0 first.
  const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys;
};

// "format", "stage", "seed", "log" and "storeys", then the keys moreKeys writes (when given) into
// the same object. Ends with a line feed. The caller checks the stream.
void WriteStoreysDump(std::ostream& out, const StoreysDumpRun& run, std::string_view stage,
                      const std::function<void(CompactJsonWriter&)>& moreKeys = {});

}  // namespace korvane_tool
