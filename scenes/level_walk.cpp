/*
 * Reduces the built pieces of a storey to a grid of nothing, floor, door and solid, and answers
 * walking questions on it. FromBuiltPieces sorts each piece with PieceOf and enters it with Mark.
 * Steps then defines which floor positions are joined, and the searches all rest on it: Distances
 * is a breadth-first search, Path walks down the distances measured from the goal, and OnlyWays
 * repeats Distances with one more passage closed.
 */
#include "scenes/level_walk.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include "model/cell_type.h"

namespace Dreadmere {

namespace {

using DungeonGenerator::CellType;

// What one built piece means for walking; nullopt for pieces that do not stand on the storey's
// floor (ceilings) or do not matter.
std::optional<LevelWalk::Piece> PieceOf(CellType type) {
  // A type that is not listed falls to the default and blocks the way, so a new CellType that can
  // be walked on has to be added here.
  switch (type) {
    case CellType::CorridorFloor:
    case CellType::RoomFloor:
    case CellType::CorridorFloorU:
    case CellType::CorridorFloorI:
    case CellType::CorridorFloorL:
    case CellType::CorridorFloorT:
    case CellType::CorridorFloorX:
    case CellType::RoomFloorInside:
    case CellType::RoomFloorBorder:
    case CellType::RoomFloorCorner:
      return LevelWalk::Piece::Floor;
    case CellType::Door:
    case CellType::RoomDoor:
      return LevelWalk::Piece::Door;
    case CellType::CorridorCeiling:
    case CellType::RoomCeiling:
    case CellType::EmptyPassage:
    case CellType::None:
    case CellType::Border:
      return std::nullopt;
    default:
      // Walls, columns, rock, ladders and stairs: nothing to walk through on this storey.
      return LevelWalk::Piece::Solid;
  }
}

// Read in pairs with kDy by the same index. The order also decides which of several equally short
// ways Path takes.
constexpr int kDx[4] = {0, 1, 0, -1};  // North (+y), East, South, West
constexpr int kDy[4] = {1, 0, -1, 0};

}  // namespace

// Negative sizes become 0, which leaves a grid that contains no cell. The size of pieces_ is
// computed from width_ and height_, so those two must stay declared before it.
LevelWalk::LevelWalk(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pieces_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Piece::Nothing) {}

LevelWalk LevelWalk::FromBuiltPieces(DungeonGenerator::PhysicalMap& map, float cellStep) {
  // Written as a negation so that a NaN cellStep is refused as well; the result is then an empty
  // walk.
  if (map.virtualMaps.empty() || !map.virtualMaps.front() || !(cellStep > 0)) return {};
  const auto& storey = *map.virtualMaps.front();
  LevelWalk walk(storey.Width(), storey.Height());
  for (const auto& ref : map.GetAllObjects()) {
    engine::GameObject* piece = ref.get();
    if (!piece) continue;
    const auto type = DungeonGenerator::ParseCellType(piece->name());
    if (!type) continue;
    const auto meaning = PieceOf(*type);
    if (!meaning) continue;
    const engine::Vector3 p = piece->transform().position();
    // Pieces of higher storeys are not on this walk.
    if (std::abs(p.y) > cellStep) continue;
    // World z becomes the grid's y. Rounding absorbs small offsets: with a cellStep of 2, an x of
    // 5.98 gives 2.99 and so cell 3, where a plain cast would give 2.
    const GridCell cell{static_cast<int>(std::lround(p.x / cellStep)),
                        static_cast<int>(std::lround(p.z / cellStep))};
    walk.Mark(cell, *meaning);
  }
  return walk;
}

LevelWalk::Piece LevelWalk::At(GridCell c) const {
  return Contains(c) ? pieces_[static_cast<std::size_t>(Index(c))] : Piece::Nothing;
}

void LevelWalk::Mark(GridCell c, Piece piece) {
  if (!Contains(c)) return;
  Piece& slot = pieces_[static_cast<std::size_t>(Index(c))];
  // The enum values do not follow strength (Solid comes before Door), so they cannot be compared
  // directly. As the highest rank wins, the order in which pieces arrive does not matter.
  auto rank = [](Piece p) {
    switch (p) {
      case Piece::Nothing:
        return 0;
      case Piece::Floor:
        return 1;
      case Piece::Door:
        return 2;
      case Piece::Solid:
        return 3;
    }
    return 0;
  };
  if (rank(piece) > rank(slot)) slot = piece;
}

bool LevelWalk::IsFloorPosition(GridCell c) const {
  // A negative odd coordinate has remainder -1 and fails here too. Cells outside the grid fail at
  // the latest because At gives Nothing for them, so a cell that passes can be used as an index.
  return c.x % 2 == 1 && c.y % 2 == 1 && At(c) == Piece::Floor;
}

std::vector<LevelWalk::Step> LevelWalk::Steps(GridCell c) const {
  std::vector<Step> steps;
  if (!IsFloorPosition(c)) return steps;
  for (int d = 0; d < 4; ++d) {
    const GridCell passage{c.x + kDx[d], c.y + kDy[d]};
    const GridCell to{c.x + 2 * kDx[d], c.y + 2 * kDy[d]};
    // Only a solid piece closes a passage; an unbuilt one counts as open. From (3, 5) going East,
    // the passage is (4, 5) and the next position (5, 5).
    if (!IsFloorPosition(to) || At(passage) == Piece::Solid) continue;
    steps.push_back({to, passage});
  }
  return steps;
}

bool LevelWalk::Closed::Has(const std::vector<GridCell>& list, GridCell c) const {
  return std::find(list.begin(), list.end(), c) != list.end();
}

std::vector<int> LevelWalk::Distances(GridCell start, const Closed& closed) const {
  std::vector<int> distance(pieces_.size(), kUnreached);
  if (!IsFloorPosition(start) || closed.Has(closed.floors, start)) return distance;
  std::deque<GridCell> open{start};
  distance[static_cast<std::size_t>(Index(start))] = 0;
  while (!open.empty()) {
    const GridCell c = open.front();
    open.pop_front();
    const int next = distance[static_cast<std::size_t>(Index(c))] + 1;
    for (const Step& step : Steps(c)) {
      auto& d = distance[static_cast<std::size_t>(Index(step.to))];
      if (d != kUnreached || closed.Has(closed.passages, step.passage) || closed.Has(closed.floors, step.to))
        continue;
      // The distance is set when the cell is queued, not when it is taken out, so no cell enters
      // the queue twice and the first value found is the shortest.
      d = next;
      open.push_back(step.to);
    }
  }
  return distance;
}

std::vector<GridCell> LevelWalk::Path(GridCell start, GridCell goal, const Closed& closed) const {
  // Searched backwards from the goal, so that walking forwards takes the first best step.
  const std::vector<int> toGoal = Distances(goal, closed);
  if (!Contains(start) || toGoal[static_cast<std::size_t>(Index(start))] == kUnreached) return {};
  std::vector<GridCell> path{start};
  GridCell c = start;
  // Each round moves to a neighbour one step nearer the goal, so the loop ends after as many
  // rounds as the distance: 3 steps give 7 cells with the passages. The closed passages must be
  // checked again, since a neighbour behind one may also have the right distance by another way.
  while (!(c == goal)) {
    const int here = toGoal[static_cast<std::size_t>(Index(c))];
    for (const Step& step : Steps(c)) {
      if (closed.Has(closed.passages, step.passage)) continue;
      if (toGoal[static_cast<std::size_t>(Index(step.to))] == here - 1) {
        path.push_back(step.passage);
        path.push_back(step.to);
        c = step.to;
        break;
      }
    }
  }
  return path;
}

std::vector<GridCell> LevelWalk::OnlyWays(GridCell start, const Closed& closed) const {
  const std::vector<int> all = Distances(start, closed);
  const auto reachable =
      static_cast<long>(std::count_if(all.begin(), all.end(), [](int d) { return d >= 0; }));
  std::vector<GridCell> ways;
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    if (all[static_cast<std::size_t>(i)] < 0) continue;
    const GridCell c = CellOf(i);
    for (const Step& step : Steps(c)) {
      // Each passage once: from its lower-index side.
      if (Index(step.to) < i || closed.Has(closed.passages, step.passage)) continue;
      // Every open passage costs a full search. With (1, 1), (3, 1) and (5, 1) in a row and the
      // start at (1, 1), 3 positions are reachable; closing (2, 1) leaves 1 and closing (4, 1)
      // leaves 2, so both are returned. A passage on a loop leaves the count unchanged.
      Closed without = closed;
      without.passages.push_back(step.passage);
      const std::vector<int> cut = Distances(start, without);
      const auto left =
          static_cast<long>(std::count_if(cut.begin(), cut.end(), [](int d) { return d >= 0; }));
      if (left < reachable) ways.push_back(step.passage);
    }
  }
  return ways;
}

}  // namespace Dreadmere
