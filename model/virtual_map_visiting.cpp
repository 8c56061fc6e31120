// Visit bookkeeping of the digging algorithms and the two random picks over the position lists.

#include <unordered_map>

#include "model/errors.h"
#include "model/random.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

namespace {

struct LocationKeyHash {
  std::size_t operator()(const CellLocation& l) const noexcept {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.x)) << 32) | static_cast<std::uint32_t>(l.y);
    return std::hash<std::uint64_t>{}(key * 0x9E3779B97F4A7C15ull);
  }
};

// The entries of source that survive removing, for every position, as many first occurrences
// as removedCount gives: the same list as copying source and removing first occurrences one by
// one, in the same order, but without the quadratic removals.
template <typename RemovedCount>
std::vector<CellLocation> Survivors(const LocationList& source, RemovedCount removedCount) {
  std::vector<CellLocation> result;
  if (!source.HasDuplicates()) {
    for (CellLocation l : source) {
      if (removedCount(l) == 0) result.push_back(l);
    }
    return result;
  }
  std::unordered_map<CellLocation, std::int32_t, LocationKeyHash> seen;
  for (CellLocation l : source) {
    const std::int32_t occurrence = seen[l]++;
    if (occurrence >= removedCount(l)) result.push_back(l);
  }
  return result;
}

}  // namespace

void VirtualMap::FlagCellAsVisited(CellLocation l) {
  if (LocationIsOutsideBounds(l))
    throw ArgumentError("Location is outside of Map bounds", "starting_location");
  const std::size_t index = IndexAt(l);
  if (cells.pieces().Visited(index)) throw ArgumentError("Location is already visited", "starting_location");
  cells.pieces().SetVisited(index, true);
  visitedCells.Add(l);
}

void VirtualMap::MarkAsVisited(CellLocation l) {
  cells.pieces().SetVisited(IndexAt(l), true);
  visitedCells.Add(l);
}

bool VirtualMap::AllCellsVisited() const {
  return static_cast<std::int64_t>(visitedCells.size()) ==
         static_cast<std::int64_t>(ActualWidth()) * static_cast<std::int64_t>(ActualHeight());
}

CellLocation VirtualMap::PickRandomUnvisitedLocation() const {
  // Before the first visit every floor entry survives: the pick reads the list itself instead
  // of a copy of it (the first pick of every digging storey).
  if (visitedCells.empty()) {
    const auto count = static_cast<std::int32_t>(floorCells.size());
    const std::int32_t i = random().Next(0, count - 1);
    if (i < 0 || i >= count) throw OutOfRangeError("No unvisited floor position is left to pick.");
    return floorCells[static_cast<std::size_t>(i)];
  }
  const std::vector<CellLocation> unvisited =
      Survivors(floorCells, [this](CellLocation l) { return visitedCells.CountOf(l); });
  const auto count = static_cast<std::int32_t>(unvisited.size());
  const std::int32_t i = random().Next(0, count - 1);
  if (i < 0 || i >= count) throw OutOfRangeError("No unvisited floor position is left to pick.");
  return unvisited[static_cast<std::size_t>(i)];
}

CellLocation VirtualMap::GetRandomVisitedCell(CellLocation /*l*/) const {
  const std::vector<CellLocation> candidates = Survivors(visitedCells, [this](CellLocation l) {
    return visitedAndBlockedCells.CountOf(l) + roomCells.CountOf(l);
  });
  if (candidates.empty()) return CellLocation(-1, -1);
  const std::int32_t i = random().Next(0, static_cast<std::int32_t>(candidates.size()) - 1);
  return candidates[static_cast<std::size_t>(i)];
}

}  // namespace DungeonGenerator
