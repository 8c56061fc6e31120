#pragma once

// The pick of VirtualMap::GetRandomVisitedCell (a random visited position that is neither
// blocked nor a room position) in logarithmic time, for hunt-and-kill on a large map.
//
// The map's own pick copies and filters its visited list for every call, which makes digging
// quadratic. This index mirrors the list instead: the visited positions in visiting order, each
// alive until it is listed as blocked, in a Fenwick tree over the visiting order, so the i-th
// alive position is found by a descent. The draw, its bounds and the position it selects are
// the map's own. Whenever the map's lists take a shape the mirror does not cover (a position
// visited twice, blocked before it was visited, a non-floor position, room positions), the index
// hands every later pick to the map.

#include <cstdint>
#include <vector>

#include "model/cell_location.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class DiggingVisitedCellIndex {
 public:
  // Mirrors the map from its current lists; a map that already has visited, blocked or room
  // positions is left to the map's own pick.
  explicit DiggingVisitedCellIndex(const VirtualMap& map);

  // Call right after the map lists l as visited.
  void AddVisited(CellLocation l);
  // Call right after the map lists l as blocked.
  void AddBlocked(CellLocation l);
  // Same result and same draw as map.GetRandomVisitedCell(l).
  CellLocation PickRandomVisited(const VirtualMap& map, CellLocation l) const;

  bool Mirrors() const { return mirrors_; }

 private:
  // Index of a floor position in the grid's floor order, or -1 for any other position.
  std::int32_t FloorIndex(CellLocation l) const;
  void Adjust(std::int32_t orderIndex, std::int32_t delta);
  // The orderIndex of the k-th (from 0) alive position.
  std::int32_t FindAlive(std::int32_t k) const;

  bool mirrors_ = true;
  std::int32_t gridWidth_ = 0;
  std::int32_t gridHeight_ = 0;
  std::int32_t floorRows_ = 0;
  std::int32_t capacity_ = 0;
  std::int32_t highestStep_ = 0;
  std::int32_t aliveCount_ = 0;
  // Visiting order of each floor position, -1 while unvisited.
  std::vector<std::int32_t> orderOf_;
  std::vector<CellLocation> order_;
  std::vector<std::uint8_t> alive_;
  // Fenwick tree over the visiting order, 1-based.
  std::vector<std::int32_t> tree_;
};

}  // namespace DungeonGenerator
