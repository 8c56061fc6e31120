#include "apps/korvane/storey_statistics.h"

#include <algorithm>

namespace korvane_tool {

StoreyStatistics StatisticsOf(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys) {
  StoreyStatistics s;
  for (const auto& map : storeys) {
    ++s.storeys;
    for (const DungeonGenerator::CellLocation& l : map->floorCells)
      if (map->IsFloor(l)) ++s.floors;
    if (map->rooms) s.rooms += static_cast<std::int64_t>(map->rooms->size());
    // The walk from the root to the farthest position it reached; positions it did not reach
    // (UNREACHED_DISTANCE) are left out.
    const DungeonGenerator::CellLocation root = map->root;
    const bool rooted = root.x >= 0 && root.y >= 0 && root.x < map->Width() && root.y < map->Height();
    for (const DungeonGenerator::CellLocation& l : map->WalkableLocations()) {
      if (!rooted) break;
      const std::int32_t d = map->GetWalkDistance(map->root, l);
      if (d < DungeonGenerator::VirtualMap::UNREACHED_DISTANCE)
        s.longestWalk = std::max<std::int64_t>(s.longestWalk, d);
    }
    for (const DungeonGenerator::CellLocation& l : map->DeadEndCellLocations()) {
      (void)l;
      ++s.deadEnds;
    }
  }
  return s;
}

}  // namespace korvane_tool
