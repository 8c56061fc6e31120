// Distances from the root, walk distances, paths and extents of a dug map.
//
// The two depth-first walks keep their own stack: their depth reaches the number of floor
// positions, far more than the call stack holds on large maps. Each stack frame is one pending
// call of the recursive formulation, with the index of the next connection it will look at, so
// the visiting order and every distance update are those of the recursion.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/log.h"
#include "model/errors.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

namespace {

// float -> int32 the way the platform's truncating conversion behaves for values it cannot
// hold (the smallest integer), without undefined behaviour.
std::int32_t ToInt32(float value) {
  if (std::isnan(value) || value >= 2147483648.0f || value < -2147483648.0f) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

void VirtualMap::ResetCellsAsUnvisited() {
  // Empty slots get the values too; nothing reads them before a reset fills the slot afresh.
  cells.pieces().ResetVisitsAndDistances(UNREACHED_DISTANCE);
}

void VirtualMap::ComputeCellDistances(CellLocation startCellLocation) {
  ResetCellsAsUnvisited();
  // The walk never reads its list of unvisited positions, so only the first one is looked for,
  // and only when it is the start.
  if (startCellLocation == CellLocation(0, 0)) {
    LocationWalk walkable = WalkableLocations();
    if (!walkable.MoveNext())
      throw OutOfRangeError("Index was out of range: the map has no walkable location.");
    startCellLocation = walkable.Current();
  }
  const VirtualCell startCell = CellAt(startCellLocation);
  startCell.distance_from_root = 0;
  root = startCellLocation;
  ComputeCellDistanceRecursive(startCell, {}, 0);
}

void VirtualMap::ComputeCellDistanceRecursive(const VirtualCell& cell,
                                              const std::vector<CellLocation>& /*unvisited*/,
                                              std::int32_t distance) {
  struct Frame {
    std::size_t cell;
    CellLocation at;
    std::int32_t distance;
    std::size_t next;
  };
  CellPieces& pieces = cells.pieces();
  const CellConnections& links = cells.links();
  std::vector<Frame> stack;
  stack.reserve(floorCells.size() + 1);
  pieces.SetVisited(cell.index(), true);
  stack.push_back(Frame{cell.index(), cell.location, distance, 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next >= links.Size(frame.cell)) {
      stack.pop_back();
      continue;
    }
    const CellLocation n = links.AtFrom(frame.cell, frame.at, frame.next++);
    const std::size_t neighbour = IndexAt(n);
    const bool wasVisited = pieces.Visited(neighbour);
    const std::int32_t offered = frame.distance + 1;
    std::int32_t& reached = pieces.Distance(neighbour);
    // The first offer to an unreached cell always counts: were the unreached mark treated as a
    // distance, every position more than that many steps away would read as unreached too.
    if (offered < reached || (!wasVisited && reached == UNREACHED_DISTANCE)) reached = offered;
    if (!wasVisited) {
      pieces.SetVisited(neighbour, true);
      stack.push_back(Frame{neighbour, n, offered, 0});  // invalidates frame
    }
  }
}

std::int32_t VirtualMap::GetWalkDistance(CellLocation s, CellLocation e) const {
  const std::int64_t sum =
      static_cast<std::int64_t>(cells.pieces().Distance(IndexAt(s))) + cells.pieces().Distance(IndexAt(e));
  const std::int64_t magnitude = sum < 0 ? -sum : sum;
  return magnitude > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                              : static_cast<std::int32_t>(magnitude);
}

std::int32_t VirtualMap::GetMaximumDistance() const {
  std::int32_t maximum = 0;
  bool any = false;
  for (CellLocation l : WalkableLocations()) {
    const std::int32_t d = GetWalkDistance(root, l);
    if (!any || d > maximum) maximum = d;
    any = true;
  }
  return maximum;
}

VirtualMap::LimitSearch VirtualMap::BeginLimitSearch(float min_wanted_distance,
                                                     float max_wanted_distance) const {
  LimitSearch search;
  search.lo = static_cast<float>(ToInt32(std::floor(min_wanted_distance)));
  search.hi = static_cast<float>(ToInt32(std::ceil(max_wanted_distance)));
  return search;
}

bool VirtualMap::OfferToLimitSearch(LimitSearch& search, CellLocation l) const {
  const auto w = static_cast<float>(GetWalkDistance(root, l));
  if (search.lo <= w && w <= search.hi) return true;
  const float gap = std::min(std::fabs(search.lo - w), std::fabs(w - search.hi));
  if (gap < search.bestGap) {
    search.best = l;
    search.bestGap = gap;
  }
  return false;
}

CellLocation VirtualMap::EndLimitSearch(const LimitSearch& search) const {
  base::Log::Warning("Couldn't find a cell distant " + std::to_string(static_cast<std::int64_t>(search.lo)) +
                     " to " + std::to_string(static_cast<std::int64_t>(search.hi)) +
                     " from the starting cell! Returning closer cell to these limits.");
  return search.best;
}

bool VirtualMap::ExistsPathBetweenLocations(CellLocation s, CellLocation e) const {
  LocationList visited(width, height);
  return ExistsPathBetweenLocationsRecursive(s, e, visited);
}

bool VirtualMap::ExistsPathBetweenLocationsRecursive(CellLocation s, CellLocation e,
                                                     LocationList& visited) const {
  struct Frame {
    std::size_t cell;
    std::size_t next;
  };
  const CellConnections& links = cells.links();
  std::vector<Frame> stack;
  visited.Add(s);
  stack.push_back(Frame{IndexAt(s), 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next >= links.Size(frame.cell)) {
      stack.pop_back();
      continue;
    }
    const CellLocation n = links.At(frame.cell, frame.next++);
    if (n == e) return true;
    if (!visited.Contains(n)) {
      const std::size_t next = IndexAt(n);
      visited.Add(n);
      stack.push_back(Frame{next, 0});  // invalidates frame
    }
  }
  return false;
}

std::vector<VirtualRoom::Dimensions> VirtualMap::GetRoomDimensions() const {
  std::vector<VirtualRoom::Dimensions> result;
  if (!rooms.has_value()) return result;
  for (const auto& room : *rooms) {
    if (!room) continue;
    VirtualRoom::Dimensions d = room->GetDimensions();
    d.storey = storey_number;
    result.push_back(d);
  }
  return result;
}

VirtualMap::Dimensions VirtualMap::GetMapDimensions() const {
  auto occupied = [this](std::int32_t x, std::int32_t y) {
    const CellPtr cell = GetCell(x, y);
    return cell != nullptr && cell->Type() != CellType::None;
  };
  auto columnOccupied = [&](std::int32_t x) {
    for (std::int32_t y = 0; y < height; ++y) {
      if (occupied(x, y)) return true;
    }
    return false;
  };
  auto rowOccupied = [&](std::int32_t y) {
    for (std::int32_t x = 0; x < width; ++x) {
      if (occupied(x, y)) return true;
    }
    return false;
  };

  Dimensions d;
  d.left = width;
  d.right = 0;
  bool leftFound = false;
  bool rightFound = false;
  for (std::int32_t i = 0; i < width; ++i) {
    if (!leftFound && columnOccupied(i)) {
      d.left = i;
      leftFound = true;
    }
    if (!rightFound && columnOccupied(width - 1 - i)) {
      d.right = width - i;
      rightFound = true;
    }
    if (leftFound && rightFound) {
      d.width_x = d.right - d.left;
      break;
    }
  }

  d.bottom = height;
  d.top = 0;
  bool bottomFound = false;
  bool topFound = false;
  for (std::int32_t j = 0; j < height; ++j) {
    if (!bottomFound && rowOccupied(j)) {
      d.bottom = j;
      bottomFound = true;
    }
    if (!topFound && rowOccupied(height - 1 - j)) {
      d.top = height - j;
      topFound = true;
    }
    if (bottomFound && topFound) {
      d.width_y = d.top - d.bottom;
      break;
    }
  }
  d.storey = storey_number;
  return d;
}

}  // namespace DungeonGenerator
