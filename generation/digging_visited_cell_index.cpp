/*
 * Keeps a count of the visited positions still open to a pick, in visiting order, so a drawn rank
 * becomes a position without a scan. AddVisited appends to the order and AddBlocked retires an
 * entry, each updating the flag, the tree and aliveCount_ together; PickRandomVisited draws below
 * that count and descends the tree. Once mirrors_ turns false it stays false, and both Add methods
 * do nothing.
 */
#include "generation/digging_visited_cell_index.h"

#include "model/random.h"

namespace DungeonGenerator {

DiggingVisitedCellIndex::DiggingVisitedCellIndex(const VirtualMap& map)
    : gridWidth_(map.Width()), gridHeight_(map.Height()) {
  const std::int64_t columns = map.ActualWidth();
  const std::int64_t rows = map.ActualHeight();
  const std::int64_t capacity = columns * rows;
  if (columns <= 0 || rows <= 0 || capacity > INT32_MAX || !map.visitedCells.empty() ||
      !map.visitedAndBlockedCells.empty() || !map.roomCells.empty()) {
    mirrors_ = false;
    return;
  }
  floorRows_ = static_cast<std::int32_t>(rows);
  capacity_ = static_cast<std::int32_t>(capacity);
  orderOf_.assign(static_cast<std::size_t>(capacity_), -1);
  order_.reserve(static_cast<std::size_t>(capacity_));
  alive_.assign(static_cast<std::size_t>(capacity_), 0);
  tree_.assign(static_cast<std::size_t>(capacity_) + 1, 0);
  // Ends as the largest power of two not above capacity_, the first stride of FindAlive: 8 for a
  // capacity of 12.
  highestStep_ = 1;
  while (highestStep_ <= capacity_ / 2) highestStep_ *= 2;
}

std::int32_t DiggingVisitedCellIndex::FloorIndex(CellLocation l) const {
  if (l.x < 0 || l.y < 0 || l.x >= gridWidth_ || l.y >= gridHeight_ || l.x % 2 != 1 || l.y % 2 != 1)
    return -1;
  // Numbers floor positions column by column: with 5 floor rows, (3, 7) becomes 1 * 5 + 3 = 8.
  return (l.x / 2) * floorRows_ + l.y / 2;
}

void DiggingVisitedCellIndex::Adjust(std::int32_t orderIndex, std::int32_t delta) {
  for (std::int32_t i = orderIndex + 1; i <= capacity_; i += i & -i)
    tree_[static_cast<std::size_t>(i)] += delta;
}

// Skips a block that holds at most k alive entries and lowers k by that number. With flags 1, 0,
// 1, 1 and k = 1, the block of four holds 3 and is refused, the first two hold 1 and are skipped,
// leaving k = 0, and the third is alive, so the result is 2.
std::int32_t DiggingVisitedCellIndex::FindAlive(std::int32_t k) const {
  std::int32_t position = 0;
  for (std::int32_t step = highestStep_; step > 0; step /= 2) {
    const std::int32_t next = position + step;
    if (next <= capacity_ && tree_[static_cast<std::size_t>(next)] <= k) {
      position = next;
      k -= tree_[static_cast<std::size_t>(next)];
    }
  }
  return position;
}

void DiggingVisitedCellIndex::AddVisited(CellLocation l) {
  if (!mirrors_) return;
  const std::int32_t f = FloorIndex(l);
  if (f < 0 || orderOf_[static_cast<std::size_t>(f)] >= 0 ||
      static_cast<std::int32_t>(order_.size()) >= capacity_) {
    mirrors_ = false;
    return;
  }
  const auto orderIndex = static_cast<std::int32_t>(order_.size());
  orderOf_[static_cast<std::size_t>(f)] = orderIndex;
  order_.push_back(l);
  alive_[static_cast<std::size_t>(orderIndex)] = 1;
  Adjust(orderIndex, 1);
  ++aliveCount_;
}

void DiggingVisitedCellIndex::AddBlocked(CellLocation l) {
  if (!mirrors_) return;
  const std::int32_t f = FloorIndex(l);
  // A blocked entry for a position not visited yet would remove that position once it is.
  if (f < 0 || orderOf_[static_cast<std::size_t>(f)] < 0) {
    mirrors_ = false;
    return;
  }
  const std::int32_t orderIndex = orderOf_[static_cast<std::size_t>(f)];
  // A second blocked entry finds nothing left to remove, as in the map's filtering.
  if (alive_[static_cast<std::size_t>(orderIndex)] == 0) return;
  alive_[static_cast<std::size_t>(orderIndex)] = 0;
  Adjust(orderIndex, -1);
  --aliveCount_;
}

CellLocation DiggingVisitedCellIndex::PickRandomVisited(const VirtualMap& map, CellLocation l) const {
  // Room positions are never reported to the index, so they are checked at each pick.
  if (!mirrors_ || !map.roomCells.empty()) return map.GetRandomVisitedCell(l);
  if (aliveCount_ == 0) return CellLocation(-1, -1);
  const std::int32_t k = map.random().Next(0, aliveCount_ - 1);
  return order_[static_cast<std::size_t>(FindAlive(k))];
}

}  // namespace DungeonGenerator
