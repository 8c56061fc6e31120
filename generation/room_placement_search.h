#pragma once

// Finds the best-scoring corners for a room in a dug maze, in time linear in the grid.
//
// Every floor position is tried as the room's lower-left corner. A placement is valid when every
// floor position of its rectangle is listed in the map's floorCells; its score sums, over the
// rectangle, 1 for a walled-off position next to a floor, 3 when the position's being a floor
// differs from forceRoomTransversal, and 100 for a position that already belongs to a room. A
// score of 0 disqualifies; the lowest score wins, starting from a ceiling of 1 000 000 (scores
// above it never win).
//
// Trying each corner position by position costs the rectangle's area per corner. Here each
// position is scored once, and rectangle sums and membership counts come from prefix sums taken
// along every second row and column (the floor positions of a rectangle are two cells apart), so
// each corner costs constant time. Corners are visited in floorCells order and ties kept in that
// order, exactly as the position-by-position scan does.

#include <cstdint>
#include <vector>

#include "model/cell_location.h"
#include "model/large_array_allocator.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

// The first score that never wins: a placement must score below it, or equal it to be kept.
inline constexpr std::int64_t kRoomPlacementScoreCeiling = 1000000;

// The score of one floor position for the placement of a room (see above).
std::int64_t RoomPlacementPositionScore(const VirtualMap& map, CellLocation l, bool forceRoomTransversal);

// The corners, in floorCells order, whose placement of a width x height room ties for the lowest
// positive score; empty when no valid placement scores above 0 and at most the ceiling. Assumes,
// as every reset map has it, that floorCells lists positions inside the grid.
std::vector<CellLocation> FindBestRoomCorners(const VirtualMap& map, std::int32_t width, std::int32_t height,
                                              bool forceRoomTransversal);

// The same search, keeping its tables between calls so that one storey's rooms reuse them.
class RoomPlacementSearch {
 public:
  std::vector<CellLocation> BestCorners(const VirtualMap& map, std::int32_t width, std::int32_t height,
                                        bool forceRoomTransversal);

 private:
  LargeArray<std::int64_t> scores_;
  LargeArray<std::int64_t> listed_;
};

}  // namespace DungeonGenerator
