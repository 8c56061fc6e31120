#include "generation/room_placement_index.h"

#include <algorithm>

#include "generation/room_placement_search.h"

namespace DungeonGenerator {

bool RoomPlacementIndex::Covers(const VirtualMap& map) {
  const std::int64_t across = map.ActualWidth();
  const std::int64_t up = map.ActualHeight();
  if (map.width != 2 * across + 1 || map.height != 2 * up + 1) return false;
  if (static_cast<std::int64_t>(map.floorCells.size()) != across * up) return false;
  std::size_t k = 0;
  for (std::int64_t i = 0; i < across; ++i) {
    for (std::int64_t j = 0; j < up; ++j, ++k) {
      const CellLocation l = map.floorCells[k];
      if (l.x != 2 * i + 1 || l.y != 2 * j + 1) return false;
    }
  }
  return true;
}

RoomPlacementIndex::RoomPlacementIndex(const VirtualMap& map, bool forceRoomTransversal)
    : map_(map),
      transversal_(forceRoomTransversal),
      floorsAcross_(map.ActualWidth()),
      floorsUp_(map.ActualHeight()) {
  const std::size_t count = static_cast<std::size_t>(floorsAcross_) * static_cast<std::size_t>(floorsUp_);
  positionScore_.resize(count);
  for (std::int32_t i = 0; i < floorsAcross_; ++i) {
    for (std::int32_t j = 0; j < floorsUp_; ++j) {
      positionScore_[FloorIndex(i, j)] = static_cast<std::uint8_t>(PositionScore(i, j));
    }
  }
}

std::int32_t RoomPlacementIndex::PositionScore(std::int32_t i, std::int32_t j) const {
  return static_cast<std::int32_t>(
      RoomPlacementPositionScore(map_, CellLocation(2 * i + 1, 2 * j + 1), transversal_));
}

void RoomPlacementIndex::SumCorners() {
  const std::size_t count = positionScore_.size();
  cornerScore_.resize(count);
  // Sums of height_ positions up each column, then of width_ of those across each row; only the
  // corners whose rectangle lies in the map get a meaningful sum.
  for (std::int32_t i = 0; i < floorsAcross_; ++i) {
    std::int64_t run = 0;
    for (std::int32_t j = 0; j < std::min(height_, floorsUp_); ++j) run += positionScore_[FloorIndex(i, j)];
    for (std::int32_t j = 0; j + height_ <= floorsUp_; ++j) {
      cornerScore_[FloorIndex(i, j)] = run;
      run -= positionScore_[FloorIndex(i, j)];
      if (j + height_ < floorsUp_) run += positionScore_[FloorIndex(i, j + height_)];
    }
  }
  const std::int32_t rows = floorsUp_ - height_ + 1;
  if (rows <= 0 || width_ > floorsAcross_) return;
  std::vector<std::int64_t> run(static_cast<std::size_t>(rows), 0);
  for (std::int32_t i = 0; i < width_; ++i) {
    for (std::int32_t j = 0; j < rows; ++j)
      run[static_cast<std::size_t>(j)] += cornerScore_[FloorIndex(i, j)];
  }
  for (std::int32_t i = 0; i + width_ <= floorsAcross_; ++i) {
    for (std::int32_t j = 0; j < rows; ++j) {
      std::int64_t& r = run[static_cast<std::size_t>(j)];
      const std::int64_t sum = r;
      r -= cornerScore_[FloorIndex(i, j)];
      if (i + width_ < floorsAcross_) r += cornerScore_[FloorIndex(i + width_, j)];
      cornerScore_[FloorIndex(i, j)] = sum;
    }
  }
}

void RoomPlacementIndex::SummariseBlock(std::size_t block) {
  std::int64_t best = kNotEligible;
  std::int32_t count = 0;
  const std::size_t first = block * kBlock;
  const std::size_t last = std::min(first + kBlock, cornerScore_.size());
  auto i = static_cast<std::int32_t>(first / static_cast<std::size_t>(floorsUp_));
  auto j = static_cast<std::int32_t>(first % static_cast<std::size_t>(floorsUp_));
  for (std::size_t k = first; k < last; ++k, ++j) {
    if (j == floorsUp_) {
      j = 0;
      ++i;
    }
    if (!CornerValid(i, j)) continue;
    const std::int64_t s = cornerScore_[k];
    // A score of 0 disqualifies; above the ceiling a score never wins.
    if (s <= 0 || s > kRoomPlacementScoreCeiling) continue;
    if (best == kNotEligible || s < best) {
      best = s;
      count = 1;
    } else if (s == best) {
      ++count;
    }
  }
  blockBest_[block] = best;
  blockCount_[block] = count;
  blockDirty_[block] = 0;
}

void RoomPlacementIndex::Summarise() {
  best_ = kNotEligible;
  bestCount_ = 0;
  for (std::size_t b = 0; b < blockBest_.size(); ++b) {
    if (blockDirty_[b]) SummariseBlock(b);
    const std::int64_t s = blockBest_[b];
    if (s == kNotEligible) continue;
    if (best_ == kNotEligible || s < best_) {
      best_ = s;
      bestCount_ = blockCount_[b];
    } else if (s == best_) {
      bestCount_ += blockCount_[b];
    }
  }
}

std::int64_t RoomPlacementIndex::CountBest(std::int32_t width, std::int32_t height) {
  // An empty rectangle is valid but scores 0, which disqualifies every corner.
  if (width <= 0 || height <= 0 || width > floorsAcross_ || height > floorsUp_) return 0;
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    SumCorners();
    const std::size_t blocks = (cornerScore_.size() + kBlock - 1) / kBlock;
    blockBest_.assign(blocks, kNotEligible);
    blockCount_.assign(blocks, 0);
    blockDirty_.assign(blocks, 1);
    Summarise();
  }
  return best_ == kNotEligible ? 0 : bestCount_;
}

CellLocation RoomPlacementIndex::BestAt(std::int64_t k) const {
  for (std::size_t b = 0; b < blockBest_.size(); ++b) {
    if (blockBest_[b] != best_) continue;
    if (k >= blockCount_[b]) {
      k -= blockCount_[b];
      continue;
    }
    const std::size_t first = b * kBlock;
    const std::size_t last = std::min(first + kBlock, cornerScore_.size());
    for (std::size_t c = first; c < last; ++c) {
      const auto i = static_cast<std::int32_t>(c / static_cast<std::size_t>(floorsUp_));
      const auto j = static_cast<std::int32_t>(c % static_cast<std::size_t>(floorsUp_));
      if (!CornerValid(i, j) || cornerScore_[c] != best_) continue;
      if (k-- == 0) return CellLocation(2 * i + 1, 2 * j + 1);
    }
  }
  return CellLocation::INVALID;
}

std::vector<CellLocation> RoomPlacementIndex::BestCorners(std::int32_t width, std::int32_t height) {
  std::vector<CellLocation> corners;
  const std::int64_t count = CountBest(width, height);
  for (std::int64_t k = 0; k < count; ++k) corners.push_back(BestAt(k));
  return corners;
}

void RoomPlacementIndex::Refresh(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  // Floor position (2i + 1, 2j + 1) lies in the box when x0 <= 2i + 1 <= x1.
  const std::int32_t i0 = std::max(0, x0 / 2);
  const std::int32_t j0 = std::max(0, y0 / 2);
  const std::int32_t i1 = std::min(floorsAcross_ - 1, (x1 - 1) / 2);
  const std::int32_t j1 = std::min(floorsUp_ - 1, (y1 - 1) / 2);
  const bool summed = width_ > 0 && height_ > 0;
  bool changed = false;
  for (std::int32_t i = i0; i <= i1; ++i) {
    for (std::int32_t j = j0; j <= j1; ++j) {
      const std::int32_t now = PositionScore(i, j);
      std::uint8_t& kept = positionScore_[FloorIndex(i, j)];
      const std::int32_t delta = now - kept;
      if (delta == 0) continue;
      kept = static_cast<std::uint8_t>(now);
      if (!summed) continue;
      changed = true;
      // Every corner whose rectangle covers (i, j).
      for (std::int32_t ci = std::max(0, i - width_ + 1); ci <= i; ++ci) {
        if (ci + width_ > floorsAcross_) break;
        for (std::int32_t cj = std::max(0, j - height_ + 1); cj <= j; ++cj) {
          if (cj + height_ > floorsUp_) break;
          const std::size_t c = FloorIndex(ci, cj);
          cornerScore_[c] += delta;
          blockDirty_[c / kBlock] = 1;
        }
      }
    }
  }
  if (changed) Summarise();
}

}  // namespace DungeonGenerator
