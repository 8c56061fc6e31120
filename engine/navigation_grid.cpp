/*
 * Holds a flat grid of walkable cells and finds routes across it with A*. World points become
 * cells through CellAt, or through NearestWalkable when they miss the walkable area; the search
 * runs on flat indices, and its chain of cells is turned back into world points. A grid built from
 * unusable sizes keeps width 0, which the lookups and the search treat as nothing to find. A
 * search keeps its working arrays to itself and leaves the grid unchanged.
 */
#include "engine/navigation_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <tuple>

namespace engine {
namespace {
constexpr float kSqrt2 = 1.41421356f;
// Limits a grid to what a level can use, so bad sizes cannot exhaust memory.
constexpr long long kMaxCells = 16LL * 1024 * 1024;

// Cost of the best eight-way route on open ground: diagonals cover the shorter axis, straight
// steps the rest. For dx 5 and dz 2 that is 3 + 2 * 1.414, about 5.83. Walls can only lengthen a
// route, so apart from rounding the estimate never exceeds the real cost, which A* needs to find
// shortest paths.
float Octile(int dx, int dz) {
  const int a = std::abs(dx), b = std::abs(dz);
  return static_cast<float>(std::max(a, b) - std::min(a, b)) + kSqrt2 * static_cast<float>(std::min(a, b));
}
}  // namespace

NavigationGrid::NavigationGrid(Vector3 origin, float cellSize, int width, int height) : origin_(origin) {
  // The product is formed in long long because two large ints could overflow before the
  // comparison.
  const bool sound = std::isfinite(cellSize) && cellSize > 0 && width > 0 && height > 0 &&
                     static_cast<long long>(width) * height <= kMaxCells && std::isfinite(origin.x) &&
                     std::isfinite(origin.y) && std::isfinite(origin.z);
  if (!sound) return;
  cellSize_ = cellSize;
  width_ = width;
  height_ = height;
  walkable_.assign(static_cast<std::size_t>(width) * height, 0);
}

// The range tests must come before the lookup: x == width_ would otherwise read the first cell of
// the next row.
bool NavigationGrid::IsWalkable(int x, int z) const {
  return x >= 0 && z >= 0 && x < width_ && z < height_ && walkable_[Index(x, z)] != 0;
}

void NavigationGrid::SetWalkable(int x, int z, bool walkable) {
  if (x >= 0 && z >= 0 && x < width_ && z < height_) walkable_[Index(x, z)] = walkable ? 1 : 0;
}

void NavigationGrid::SetWalkableArea(Vector3 min, Vector3 max, bool walkable) {
  for (int z = 0; z < height_; ++z)
    for (int x = 0; x < width_; ++x) {
      const Vector3 c = CellCenter(x, z, 0);
      // Both borders count. With origin 0 and cell size 1, a box from x 0.5 to 2.4 takes cells 0
      // and 1 (centres 0.5 and 1.5) but not cell 2 (centre 2.5).
      if (c.x >= min.x && c.x <= max.x && c.z >= min.z && c.z <= max.z) SetWalkable(x, z, walkable);
    }
}

bool NavigationGrid::CellAt(Vector3 world, int& x, int& z) const {
  if (width_ == 0) return false;
  // floor, not a plain cast: a point just below the origin gives -1 and is rejected, where a cast
  // would round it to cell 0.
  const double fx = std::floor((static_cast<double>(world.x) - origin_.x) / cellSize_);
  const double fz = std::floor((static_cast<double>(world.z) - origin_.z) / cellSize_);
  // Written as a negated test so that NaN fails too, and done before the casts because converting
  // an out-of-range double to int is undefined.
  if (!(fx >= 0 && fx < width_ && fz >= 0 && fz < height_)) return false;
  x = static_cast<int>(fx);
  z = static_cast<int>(fz);
  return true;
}

Vector3 NavigationGrid::CellCenter(int x, int z, float y) const {
  return {origin_.x + (static_cast<float>(x) + 0.5f) * cellSize_, y,
          origin_.z + (static_cast<float>(z) + 0.5f) * cellSize_};
}

bool NavigationGrid::NearestWalkable(Vector3 world, int& x, int& z) const {
  // Exhaustive but only used for points off the walkable area; ties go to the lowest index.
  float best = std::numeric_limits<float>::infinity();
  bool found = false;
  for (int cz = 0; cz < height_; ++cz)
    for (int cx = 0; cx < width_; ++cx) {
      if (!walkable_[Index(cx, cz)]) continue;
      const Vector3 c = CellCenter(cx, cz, world.y);
      const float dx = c.x - world.x, dz = c.z - world.z;
      const float d = dx * dx + dz * dz;
      if (d < best) {
        best = d;
        x = cx;
        z = cz;
        found = true;
      }
    }
  return found;
}

bool NavigationGrid::FindPath(Vector3 start, Vector3 goal, std::vector<Vector3>& corners) const {
  corners.clear();
  if (width_ == 0 || !std::isfinite(start.x) || !std::isfinite(start.z) || !std::isfinite(goal.x) ||
      !std::isfinite(goal.z))
    return false;
  int sx, sz;
  // The order matters: sx and sz are only set when CellAt succeeds, so IsWalkable must not run
  // after a failure.
  if (!CellAt(start, sx, sz) || !IsWalkable(sx, sz))
    if (!NearestWalkable(start, sx, sz)) return false;
  int gx, gz;
  bool goalOnArea = CellAt(goal, gx, gz) && IsWalkable(gx, gz);
  if (!goalOnArea && !NearestWalkable(goal, gx, gz)) return false;

  // Fits an int because the constructor caps the cell count at kMaxCells.
  const int cells = width_ * height_;
  const int startIndex = Index(sx, sz), goalIndex = Index(gx, gz);
  std::vector<float> cost(cells, std::numeric_limits<float>::infinity());
  std::vector<int> from(cells, -1);
  std::vector<std::uint8_t> closed(cells, 0);
  using Entry = std::tuple<float, float, int>;  // estimated total, estimate to goal, index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  cost[startIndex] = 0;
  open.emplace(Octile(gx - sx, gz - sz), Octile(gx - sx, gz - sz), startIndex);
  // Out of reach: the explored cell nearest the goal (lowest estimate, then lowest index).
  int nearest = startIndex;
  float nearestH = Octile(gx - sx, gz - sz);
  static constexpr int kSteps[8][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  while (!open.empty()) {
    const auto [f, h, index] = open.top();
    open.pop();
    // A cell is queued again whenever a cheaper way to it turns up. The cheapest entry comes out
    // first, and the stale ones are dropped here.
    if (closed[index]) continue;
    closed[index] = 1;
    if (h < nearestH || (h == nearestH && index < nearest)) {
      nearestH = h;
      nearest = index;
    }
    // Stops when the goal is taken off the queue, not when it is first queued, since a cheaper way
    // to it could still be found until then.
    if (index == goalIndex) break;
    const int x = index % width_, z = index / width_;
    for (int k = 0; k < 8; ++k) {
      const int nx = x + kSteps[k][0], nz = z + kSteps[k][1];
      if (!IsWalkable(nx, nz)) continue;
      if (k >= 4 && (!IsWalkable(nx, z) || !IsWalkable(x, nz))) continue;
      const int n = Index(nx, nz);
      if (closed[n]) continue;
      const float g = cost[index] + (k >= 4 ? kSqrt2 : 1.0f);
      if (g < cost[n]) {
        cost[n] = g;
        from[n] = index;
        const float nh = Octile(gx - nx, gz - nz);
        open.emplace(g + nh, nh, n);
      }
    }
  }
  const bool reached = closed[goalIndex] != 0;
  const int end = reached ? goalIndex : nearest;
  std::vector<int> cellsOnPath;
  // Only the start keeps -1 among the cells reached, so the walk back ends there. If the search
  // never left the start, the chain is that one cell.
  for (int i = end; i != -1; i = from[i]) cellsOnPath.push_back(i);
  std::reverse(cellsOnPath.begin(), cellsOnPath.end());
  // Keep the cells where the direction changes; the start cell is where the agent stands.
  for (std::size_t i = 1; i + 1 < cellsOnPath.size(); ++i) {
    // With width 10, the cells 12, 23, 33 give steps (1, 1) and then (0, 1), so cell 23 becomes a
    // corner.
    const int a = cellsOnPath[i - 1], b = cellsOnPath[i], c = cellsOnPath[i + 1];
    const int d1x = b % width_ - a % width_, d1z = b / width_ - a / width_;
    const int d2x = c % width_ - b % width_, d2z = c / width_ - b / width_;
    if (d1x != d2x || d1z != d2z) corners.push_back(CellCenter(b % width_, b / width_, start.y));
  }
  if (reached && goalOnArea)
    corners.push_back({goal.x, start.y, goal.z});
  else
    corners.push_back(CellCenter(end % width_, end / width_, start.y));
  return true;
}

}  // namespace engine
