// Sparsify: walls off dead ends, pass by pass, which shortens the maze's blind alleys and leaves
// isolated floor positions behind (turned to rock later by the framework).
//
// Each pass walks the floor positions in list order and tests each one for a dead end when it
// is reached, while the pass changes the map. Walling off a dead end changes one passage, so
// only the two floor positions beside it can change their dead-end state. The pass below keeps
// the set of dead-end list indices up to date with those two tests and jumps from one dead end
// to the next, which gives the same walls in the same order as testing every position of every
// pass, in time near-linear in the map instead of passes x positions.

#include <bit>
#include <iostream>
#include <string>
#include <vector>

#include "generation/digging_virtual_map_generator.h"

namespace DungeonGenerator {

namespace {

using Wide = __int128;

// floor(sparseness x floorPositions / 100), exactly: the product cannot overflow 128 bits and
// the division rounds towards minus infinity.
Wide SparsifyTarget(std::int32_t sparsenessModifier, std::int64_t floorPositions) {
  const Wide product = static_cast<Wide>(sparsenessModifier) * static_cast<Wide>(floorPositions);
  Wide quotient = product / 100;
  if (product % 100 != 0 && product < 0) --quotient;
  return quotient;
}

std::string WideToString(Wide value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  std::string digits;
  while (value != 0) {
    const int digit = static_cast<int>(value % 10);
    digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -digit : digit)));
    value /= 10;
  }
  return negative ? "-" + digits : digits;
}

// The set of floor-list indices that are dead ends, with a search for the next one.
class DeadEndSet {
 public:
  explicit DeadEndSet(std::size_t size) : words_((size + 63) / 64, 0), size_(size) {}

  void Set(std::size_t i, bool deadEnd) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (deadEnd) {
      words_[i / 64] |= bit;
    } else {
      words_[i / 64] &= ~bit;
    }
  }

  // The first index at or after from, or size when there is none.
  std::size_t NextFrom(std::size_t from) const {
    if (from >= size_) return size_;
    std::size_t w = from / 64;
    std::uint64_t word = words_[w] & (~std::uint64_t{0} << (from % 64));
    while (word == 0) {
      if (++w == words_.size()) return size_;
      word = words_[w];
    }
    return w * 64 + static_cast<std::size_t>(std::countr_zero(word));
  }

 private:
  std::vector<std::uint64_t> words_;
  std::size_t size_;
};

// True when the floor list is the grid's floor positions, once each, in reset order, so a
// position's list index follows from its coordinates.
bool FloorListInResetOrder(const VirtualMap& map) {
  const std::int64_t rows = map.ActualHeight();
  const std::int64_t count = static_cast<std::int64_t>(map.ActualWidth()) * rows;
  if (rows <= 0 || count != static_cast<std::int64_t>(map.floorCells.size())) return false;
  std::int64_t i = 0;
  for (CellLocation l : map.floorCells) {
    if (l.x != 2 * (i / rows) + 1 || l.y != 2 * (i % rows) + 1) return false;
    ++i;
  }
  return true;
}

}  // namespace

void DiggingVirtualMapGenerator::Sparsify(VirtualMap& map, VirtualMap* vmapBelow) {
  const std::int64_t floorPositions = static_cast<std::int64_t>(map.ActualWidth()) * map.ActualHeight();
  const Wide target = SparsifyTarget(sparsenessModifier, floorPositions);
  if (verbose) {
    std::cout << "Sparsify: removing  " << sparsenessModifier << "% i.e. " << WideToString(target)
              << " out of " << floorPositions << " cells" << std::endl;
  }
  // Stairs from the storey below arrive here; that position is never walled off.
  const bool protects = vmapBelow != nullptr;
  const CellLocation arrival = protects ? vmapBelow->end : CellLocation::INVALID;
  Wide removed = 0;
  if (removed >= target) return;

  if (!FloorListInResetOrder(map)) {
    // A floor list of another shape: the plain walk, testing every position of every pass.
    while (removed < target) {
      std::int64_t removedInPass = 0;
      for (CellLocation l : map.DeadEndCellLocations()) {
        if (protects && l == arrival) continue;
        map.CreateWall(l, map.CalculateDeadEndCorridorDirection(l));
        ++removedInPass;
        if (++removed == target) return;
      }
      if (removedInPass == 0) return;
    }
    return;
  }

  const std::int32_t rows = map.ActualHeight();
  // The list is in reset order, so each entry follows from its index and the list is not copied.
  const std::size_t floorCount = map.floorCells.size();
  const auto floorAt = [rows](std::size_t i) {
    const auto r = static_cast<std::size_t>(rows);
    return CellLocation(static_cast<std::int32_t>(2 * (i / r) + 1),
                        static_cast<std::int32_t>(2 * (i % r) + 1));
  };
  DeadEndSet deadEnds(floorCount);
  for (std::size_t i = 0; i < floorCount; ++i) deadEnds.Set(i, map.IsDeadEnd(floorAt(i), false));
  const auto listIndex = [rows](CellLocation l) {
    return static_cast<std::size_t>(l.x / 2) * static_cast<std::size_t>(rows) +
           static_cast<std::size_t>(l.y / 2);
  };

  while (removed < target) {
    std::int64_t removedInPass = 0;
    for (std::size_t i = deadEnds.NextFrom(0); i < floorCount; i = deadEnds.NextFrom(i + 1)) {
      const CellLocation l = floorAt(i);
      if (protects && l == arrival) continue;
      const DirectionType direction = map.CalculateDeadEndCorridorDirection(l);
      const CellLocation beyond = map.GetTargetLocation(l, direction);
      map.CreateWall(l, direction);
      deadEnds.Set(i, map.IsDeadEnd(l, false));
      // The other side of the closed passage, which a later index of this pass or the next
      // pass then finds.
      if (beyond.isValid()) deadEnds.Set(listIndex(beyond), map.IsDeadEnd(beyond, false));
      ++removedInPass;
      if (++removed == target) return;
    }
    if (removedInPass == 0) return;
  }
}

}  // namespace DungeonGenerator
