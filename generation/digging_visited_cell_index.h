#pragma once

// The pick of VirtualMap::GetRandomVisitedCell (a random visited position that is neither
// blocked nor a room position) in near-constant time, for hunt-and-kill on a large map.
//
// The map's own pick copies and filters its visited list for every call, which makes digging
// quadratic. This index mirrors the list instead: the visited positions in visiting order, each
// alive until it is listed as blocked, kept as one bit per visit in visiting order with counts of
// the bits set per 512, per 32768 and per 2097152 visits, so the i-th alive position is found by
// short scans over memory that lies together (a tree over millions of visits costs a cache miss
// per level instead). The position of a visit is read back from the map's visited list, which
// holds the visits in the same order in half the bytes of a copy. The draw, its bounds and the
// position it selects are the map's own. Whenever the map's lists take a shape the mirror does
// not cover (a position visited twice or without telling the index, blocked before it was
// visited, a non-floor position, room positions), the index hands the picks to the map.

#include <cstdint>
#include <vector>

#include "model/cell_location.h"
#include "model/large_array_allocator.h"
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
  std::int32_t visitCount_ = 0;
  std::int32_t aliveCount_ = 0;
  // The position last visited or picked, and its visiting order (-1 before the first).
  mutable CellLocation lastLocation_ = CellLocation::INVALID;
  mutable std::int32_t lastOrderIndex_ = -1;
  // Visiting order of each floor position, -1 while unvisited.
  // Mapped like the storey's own arrays: a pick lands anywhere in them.
  LargeArray<std::int32_t> orderOf_;
  // Alive marks by visiting order, 64 to a word, and how many are set per 512 visits (8 words),
  // per 64 of those and per 64 of these.
  std::vector<std::uint64_t> alive_;
  std::vector<std::uint16_t> fineCount_;
  std::vector<std::uint32_t> midCount_;
  std::vector<std::uint32_t> coarseCount_;
};

}  // namespace DungeonGenerator
