#include "generation/digging_visited_cell_index.h"

#include "model/random.h"

namespace DungeonGenerator {

namespace {

// The bits set in a word, without the library call that a build for any x86-64 makes of it.
std::uint32_t SetBits(std::uint64_t v) {
  v = v - ((v >> 1) & 0x5555555555555555ull);
  v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
  v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<std::uint32_t>((v * 0x0101010101010101ull) >> 56);
}

}  // namespace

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
  const auto slots = static_cast<std::size_t>(capacity_);
  alive_.assign((slots + 63) / 64, 0);
  fineCount_.assign((slots + 511) / 512, 0);
  midCount_.assign((slots + 32767) / 32768, 0);
  coarseCount_.assign((slots + 2097151) / 2097152, 0);
}

std::int32_t DiggingVisitedCellIndex::FloorIndex(CellLocation l) const {
  if (l.x < 0 || l.y < 0 || l.x >= gridWidth_ || l.y >= gridHeight_ || l.x % 2 != 1 || l.y % 2 != 1)
    return -1;
  // Numbers floor positions column by column: with 5 floor rows, (3, 7) becomes 1 * 5 + 3 = 8.
  return (l.x / 2) * floorRows_ + l.y / 2;
}

void DiggingVisitedCellIndex::Adjust(std::int32_t orderIndex, std::int32_t delta) {
  const auto i = static_cast<std::size_t>(orderIndex);
  const std::uint64_t bit = std::uint64_t{1} << (i & 63);
  if (delta > 0)
    alive_[i >> 6] |= bit;
  else
    alive_[i >> 6] &= ~bit;
  fineCount_[i >> 9] = static_cast<std::uint16_t>(fineCount_[i >> 9] + delta);
  midCount_[i >> 15] = static_cast<std::uint32_t>(static_cast<std::int64_t>(midCount_[i >> 15]) + delta);
  coarseCount_[i >> 21] =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(coarseCount_[i >> 21]) + delta);
}

std::int32_t DiggingVisitedCellIndex::FindAlive(std::int32_t k) const {
  auto rest = static_cast<std::uint32_t>(k);
  std::size_t coarse = 0;
  while (rest >= coarseCount_[coarse]) rest -= coarseCount_[coarse++];
  std::size_t mid = coarse * 64;
  while (rest >= midCount_[mid]) rest -= midCount_[mid++];
  std::size_t fine = mid * 64;
  while (rest >= fineCount_[fine]) rest -= fineCount_[fine++];
  std::size_t word = fine * 8;
  while (true) {
    const std::uint32_t set = SetBits(alive_[word]);
    if (rest < set) break;
    rest -= set;
    ++word;
  }
  std::uint64_t bits = alive_[word];
  for (; rest > 0; --rest) bits &= bits - 1;
  return static_cast<std::int32_t>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
}

void DiggingVisitedCellIndex::AddVisited(CellLocation l) {
  if (!mirrors_) return;
  const std::int32_t f = FloorIndex(l);
  if (f < 0 || orderOf_[static_cast<std::size_t>(f)] >= 0 || visitCount_ >= capacity_) {
    mirrors_ = false;
    return;
  }
  const std::int32_t orderIndex = visitCount_++;
  orderOf_[static_cast<std::size_t>(f)] = orderIndex;
  lastLocation_ = l;
  lastOrderIndex_ = orderIndex;
  Adjust(orderIndex, 1);
  ++aliveCount_;
}

void DiggingVisitedCellIndex::AddBlocked(CellLocation l) {
  if (!mirrors_) return;
  // The blocked position is nearly always the one just visited or picked: its order is known
  // without a look-up that lands anywhere in the map.
  if (lastOrderIndex_ >= 0 && l == lastLocation_) {
    const auto i = static_cast<std::size_t>(lastOrderIndex_);
    if (((alive_[i >> 6] >> (i & 63)) & 1u) == 0) return;
    Adjust(lastOrderIndex_, -1);
    --aliveCount_;
    return;
  }
  const std::int32_t f = FloorIndex(l);
  // A blocked entry for a position not visited yet would remove that position once it is.
  if (f < 0 || orderOf_[static_cast<std::size_t>(f)] < 0) {
    mirrors_ = false;
    return;
  }
  const std::int32_t orderIndex = orderOf_[static_cast<std::size_t>(f)];
  // A second blocked entry finds nothing left to remove, as in the map's filtering.
  const auto i = static_cast<std::size_t>(orderIndex);
  if (((alive_[i >> 6] >> (i & 63)) & 1u) == 0) return;
  Adjust(orderIndex, -1);
  --aliveCount_;
}

CellLocation DiggingVisitedCellIndex::PickRandomVisited(const VirtualMap& map, CellLocation l) const {
  // A visit the index was not told of leaves the map's list longer than the mirror.
  if (!mirrors_ || !map.roomCells.empty() || map.visitedCells.size() != static_cast<std::size_t>(visitCount_))
    return map.GetRandomVisitedCell(l);
  if (aliveCount_ == 0) return CellLocation(-1, -1);
  const std::int32_t k = map.random().Next(0, aliveCount_ - 1);
  lastOrderIndex_ = FindAlive(k);
  lastLocation_ = map.visitedCells[static_cast<std::size_t>(lastOrderIndex_)];
  return lastLocation_;
}

}  // namespace DungeonGenerator
