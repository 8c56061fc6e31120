/*
 * Builds the one-line text for a storey from its map; the seed is only printed.
 */
#include "apps/korvane/storey_summary.h"

namespace korvane_tool {

std::string StoreySummaryLine(const DungeonGenerator::VirtualMap& map, std::uint32_t seed) {
  std::int64_t floors = 0;
  // Listed positions are tested again, so one whose cell is not a floor is left out of the count.
  for (const DungeonGenerator::CellLocation& l : map.floorCells) {
    if (map.IsFloor(l)) ++floors;
  }
  std::string rooms = "no room list";
  // A null list keeps "no room list", while an empty one gives "0 rooms".
  if (map.rooms) rooms = std::to_string(map.rooms->size()) + (map.rooms->size() == 1 ? " room" : " rooms");
  return "storey " + std::to_string(map.storey_number) + ": " + std::to_string(map.ActualWidth()) + " x " +
         std::to_string(map.ActualHeight()) + " floor positions (" + std::to_string(map.Width()) + " x " +
         std::to_string(map.Height()) + " cells), " + std::to_string(floors) + " floors, " + rooms +
         ", start " + map.start.ToString() + ", end " + map.end.ToString() + ", seed " + std::to_string(seed);
}

}  // namespace korvane_tool
