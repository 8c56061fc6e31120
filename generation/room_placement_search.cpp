#include "generation/room_placement_search.h"

#include <cstddef>

namespace DungeonGenerator {

namespace {

// Sums over the positions (x0 + 2i, y0 + 2j) of a rectangle: each entry accumulates the value at
// its position and at every position an even number of columns and rows below-left of it. Two
// guard rows and columns of zeros let a rectangle start at column or row 0 or 1.
template <typename T>
class StridedPrefixSums {
 public:
  // Works in the caller's table, cleared to the grid's size.
  StridedPrefixSums(std::int32_t width, std::int32_t height, LargeArray<T>& table)
      : width_(width), height_(height), sums_(table) {
    sums_.assign(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2), 0);
  }

  // Adds v at (x, y); every Add must come before Accumulate.
  void Add(std::int32_t x, std::int32_t y, T v) { sums_[Index(x + 2, y + 2)] += v; }

  void Accumulate() {
    for (std::int32_t x = 2; x < width_ + 2; ++x) {
      for (std::int32_t y = 2; y < height_ + 2; ++y) {
        sums_[Index(x, y)] += sums_[Index(x - 2, y)] + sums_[Index(x, y - 2)] - sums_[Index(x - 2, y - 2)];
      }
    }
  }

  // The sum over the rectangle's positions from (x0, y0) to (x1, y1), both inside the grid.
  T RectangleSum(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const {
    return sums_[Index(x1 + 2, y1 + 2)] - sums_[Index(x0, y1 + 2)] - sums_[Index(x1 + 2, y0)] +
           sums_[Index(x0, y0)];
  }

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_ + 2) + static_cast<std::size_t>(y);
  }

  std::int32_t width_;
  std::int32_t height_;
  LargeArray<T>& sums_;
};

bool InGrid(const VirtualMap& map, std::int64_t x, std::int64_t y) {
  return x >= 0 && y >= 0 && x < map.width && y < map.height;
}

}  // namespace

std::int64_t RoomPlacementPositionScore(const VirtualMap& map, CellLocation l, bool forceRoomTransversal) {
  std::int64_t score = 0;
  if (map.IsSurroundedByWalls(l) && map.HasAdjacentFloor(l)) score += 1;
  if (map.IsFloor(l) != forceRoomTransversal) score += 3;
  if (map.IsRoomFloor(l)) score += 100;
  return score;
}

std::vector<CellLocation> FindBestRoomCorners(const VirtualMap& map, std::int32_t width, std::int32_t height,
                                              bool forceRoomTransversal) {
  RoomPlacementSearch search;
  return search.BestCorners(map, width, height, forceRoomTransversal);
}

std::vector<CellLocation> RoomPlacementSearch::BestCorners(const VirtualMap& map, std::int32_t width,
                                                           std::int32_t height, bool forceRoomTransversal) {
  std::vector<CellLocation> candidates;
  // An empty rectangle is valid but scores 0, which disqualifies every corner.
  if (width <= 0 || height <= 0 || map.width <= 0 || map.height <= 0) return candidates;

  StridedPrefixSums<std::int64_t> scores(map.width, map.height, scores_);
  StridedPrefixSums<std::int64_t> listed(map.width, map.height, listed_);
  // A position listed twice still counts once: validity asks whether it is listed at all.
  std::vector<bool> seen(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height), false);
  for (CellLocation l : map.floorCells) {
    if (!InGrid(map, l.x, l.y)) continue;
    const std::size_t index =
        static_cast<std::size_t>(l.x) * static_cast<std::size_t>(map.height) + static_cast<std::size_t>(l.y);
    if (seen[index]) continue;
    seen[index] = true;
    listed.Add(l.x, l.y, 1);
    scores.Add(l.x, l.y, RoomPlacementPositionScore(map, l, forceRoomTransversal));
  }
  scores.Accumulate();
  listed.Accumulate();

  const std::int64_t area = static_cast<std::int64_t>(width) * height;
  std::int64_t best = kRoomPlacementScoreCeiling;
  for (CellLocation c : map.floorCells) {
    const std::int64_t x1 = static_cast<std::int64_t>(c.x) + 2 * (static_cast<std::int64_t>(width) - 1);
    const std::int64_t y1 = static_cast<std::int64_t>(c.y) + 2 * (static_cast<std::int64_t>(height) - 1);
    // A rectangle reaching past the grid holds positions that floorCells cannot list.
    if (!InGrid(map, c.x, c.y) || !InGrid(map, x1, y1)) continue;
    const auto ix1 = static_cast<std::int32_t>(x1);
    const auto iy1 = static_cast<std::int32_t>(y1);
    if (listed.RectangleSum(c.x, c.y, ix1, iy1) != area) continue;

    const std::int64_t score = scores.RectangleSum(c.x, c.y, ix1, iy1);
    if (score == 0 || score > best) continue;
    if (score < best) {
      candidates.clear();
      best = score;
    }
    candidates.push_back(c);
  }
  return candidates;
}

}  // namespace DungeonGenerator
