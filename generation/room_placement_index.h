#pragma once

// The best-corner search of room placement kept up to date while one storey's rooms are made, so
// that a storey with many rooms does not score the whole map again for every room.
//
// It answers what RoomPlacementSearch answers (the corners tying for the lowest positive score, in
// floorCells order) for a map whose floorCells is the list a reset makes: every floor position
// once, column by column. Each floor position's score is kept, and for the room size last asked
// about the score of every corner, in blocks that know their lowest eligible score and how many
// corners share it. A carved room changes only the scores of positions within two cells of its
// rectangle; Refresh rescores those and moves the change into the corners whose rectangle covers
// them. A new room size sums the corners again in one sliding pass over the map.

#include <cstdint>
#include <vector>

#include "model/cell_location.h"
#include "model/large_array_allocator.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class RoomPlacementIndex {
 public:
  // True when floorCells lists every floor position of the grid once, in reset order: the only
  // shape this index covers.
  static bool Covers(const VirtualMap& map);

  // Scores every floor position of the map, which Covers must accept.
  RoomPlacementIndex(const VirtualMap& map, bool forceRoomTransversal);

  // How many corners tie for the best score of a width x height room (0 when none qualifies).
  std::int64_t CountBest(std::int32_t width, std::int32_t height);
  // The k-th (from 0) of those corners in floorCells order; CountBest of the same size first.
  CellLocation BestAt(std::int64_t k) const;
  // Every tied corner, in order (for checks and small maps).
  std::vector<CellLocation> BestCorners(std::int32_t width, std::int32_t height);

  // Rescores the floor positions from (x0, y0) to (x1, y1) (grid coordinates, clipped to the
  // map) after the map changed there and nowhere else.
  void Refresh(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

 private:
  static constexpr std::size_t kBlock = 64;
  static constexpr std::int32_t kNotEligible = -1;

  std::size_t FloorIndex(std::int32_t i, std::int32_t j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(floorsUp_) + static_cast<std::size_t>(j);
  }
  bool CornerValid(std::int32_t i, std::int32_t j) const {
    return i + width_ <= floorsAcross_ && j + height_ <= floorsUp_;
  }
  // The scores of every corner for width_ x height_, summed from the position scores.
  void SumCorners();
  void SummariseBlock(std::size_t block);
  void Summarise();
  std::int32_t PositionScore(std::int32_t i, std::int32_t j) const;

  const VirtualMap& map_;
  bool transversal_;
  std::int32_t floorsAcross_;
  std::int32_t floorsUp_;
  // The size the corner sums are for; 0 x 0 before the first question.
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  LargeArray<std::uint8_t> positionScore_;
  LargeArray<std::int64_t> cornerScore_;
  // Per block of corners: the lowest eligible score (kNotEligible without one) and its count.
  std::vector<std::int64_t> blockBest_;
  std::vector<std::int32_t> blockCount_;
  std::vector<std::uint8_t> blockDirty_;
  std::int64_t best_ = kNotEligible;
  std::int64_t bestCount_ = 0;
};

}  // namespace DungeonGenerator
