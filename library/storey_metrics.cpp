#include "library/storey_metrics.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "model/virtual_cell.h"
#include "model/virtual_room.h"

namespace korvane {
namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::VirtualCell;
using DungeonGenerator::VirtualMap;

bool InGrid(const VirtualMap& map, CellLocation l) {
  return l.x >= 0 && l.y >= 0 && l.x < map.Width() && l.y < map.Height();
}

bool Valid(CellLocation l) { return l.x >= 0 && l.y >= 0; }

std::size_t Key(const VirtualMap& map, CellLocation l) {
  return static_cast<std::size_t>(l.x) * static_cast<std::size_t>(map.Height()) +
         static_cast<std::size_t>(l.y);
}

// Union-find over the grid indices of one storey.
class Components {
 public:
  explicit Components(std::size_t size) : parent_(size) { std::iota(parent_.begin(), parent_.end(), 0); }
  std::size_t Find(std::size_t a) {
    while (parent_[a] != a) a = parent_[a] = parent_[parent_[a]];
    return a;
  }
  // False when a and b were joined already.
  bool Join(std::size_t a, std::size_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return false;
    parent_[a] = b;
    return true;
  }

 private:
  std::vector<std::size_t> parent_;
};

struct StoreyFigures {
  std::int64_t gridFloorPositions = 0;
  std::int64_t roomFloors = 0;
  std::int64_t longestWalk = 0;
  std::int64_t entranceToExitWalk = 0;
};

// The walk the storey's generation measured from its root; nullopt for a position it did not reach.
std::optional<std::int64_t> WalkFromRoot(const VirtualMap& map, CellLocation l) {
  if (!InGrid(map, map.root) || !InGrid(map, l)) return std::nullopt;
  const std::int32_t d = map.GetWalkDistance(map.root, l);
  if (d >= VirtualMap::UNREACHED_DISTANCE) return std::nullopt;
  return d;
}

StoreyFigures MeasureStorey(const VirtualMap& map, DungeonMetrics& m) {
  StoreyFigures s;
  for (const CellLocation& l : map.floorCells) {
    ++s.gridFloorPositions;
    if (!map.IsFloor(l)) continue;
    ++m.floors;
    if (map.IsInRoom(l)) ++s.roomFloors;
  }
  if (map.rooms) m.rooms += static_cast<std::int64_t>(map.rooms->size());
  for (const CellLocation& l : map.WalkableLocations())
    if (const auto d = WalkFromRoot(map, l)) s.longestWalk = std::max(s.longestWalk, *d);
  if (Valid(map.start) && Valid(map.end) && map.root == map.start)
    if (const auto d = WalkFromRoot(map, map.end)) s.entranceToExitWalk = *d;
  for (const CellLocation& l : map.DeadEndCellLocations()) {
    (void)l;
    ++m.deadEnds;
  }
  for (const CellLocation& l : map.borderCells)
    if (VirtualCell::IsDoor(map.GetCell(l)->Type())) ++m.doors;

  // The connection graph of the floor positions: a connection listed twice is one edge.
  Components components(static_cast<std::size_t>(map.Width()) * static_cast<std::size_t>(map.Height()));
  std::int64_t edges = 0, forestEdges = 0;
  std::vector<CellLocation> neighbours;
  for (const CellLocation& l : map.floorCells) {
    if (!map.IsFloor(l)) continue;
    neighbours.clear();
    const DungeonGenerator::CellPtr cell = map.GetCell(l);
    for (const CellLocation& n : *cell->connectedCells)
      if (InGrid(map, n) && map.IsFloor(n) && !(n == l) &&
          std::find(neighbours.begin(), neighbours.end(), n) == neighbours.end())
        neighbours.push_back(n);
    if (neighbours.size() >= 3) ++m.junctions;
    for (const CellLocation& n : neighbours) {
      // Each edge once, from its end that comes first in the grid walk.
      if (Key(map, n) < Key(map, l)) continue;
      ++edges;
      if (components.Join(Key(map, l), Key(map, n))) ++forestEdges;
    }
  }
  m.loops += edges - forestEdges;
  return s;
}

double Share(std::int64_t part, std::int64_t whole) {
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

}  // namespace

DungeonMetrics MeasureStoreys(const std::vector<std::shared_ptr<VirtualMap>>& storeys) {
  DungeonMetrics m;
  std::int64_t gridFloorPositions = 0, roomFloors = 0, longestWalks = 0;
  const VirtualMap* below = nullptr;
  for (const auto& storey : storeys) {
    if (!storey) continue;
    ++m.storeys;
    const StoreyFigures s = MeasureStorey(*storey, m);
    gridFloorPositions += s.gridFloorPositions;
    roomFloors += s.roomFloors;
    longestWalks += s.longestWalk;
    m.longestWalk = std::max(m.longestWalk, s.longestWalk);
    m.entranceToExitWalk += s.entranceToExitWalk;
    if (below && Valid(below->end) && below->end == storey->start) ++m.storeysJoined;
    below = storey.get();
  }
  m.roomAreaShare = Share(roomFloors, gridFloorPositions);
  m.corridorShare = Share(m.floors - roomFloors, gridFloorPositions);
  m.linearity = Share(m.entranceToExitWalk, longestWalks);
  return m;
}

}  // namespace korvane
