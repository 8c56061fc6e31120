#pragma once

// Where a player can walk in a built level, read from the pieces the generator actually built:
// floor positions (odd/odd cells of the storey's grid) joined through the passage between two of
// them when nothing solid stands there (no wall; a door counts as open, it opens for anyone who
// walks up to it). The walk answers which floor positions are reachable from a start, how far
// (in floor positions), the shortest way, and which passages are the only way into a part.

#include <cstdint>
#include <vector>

#include "physical/physical_map.h"

namespace Dreadmere {

struct GridCell {
  int x = 0;
  int y = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

class LevelWalk {
 public:
  enum class Piece : std::uint8_t { Nothing, Floor, Solid, Door };

  static constexpr int kUnreached = -1;

  LevelWalk() = default;
  // A grid of width x height cells with nothing built.
  LevelWalk(int width, int height);
  // The first storey of a built physical map. cellStep is the world distance between two grid
  // cells (half the renderer's tile size).
  static LevelWalk FromBuiltPieces(DungeonGenerator::PhysicalMap& map, float cellStep);

  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(GridCell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
  int Index(GridCell c) const { return c.y * width_ + c.x; }
  GridCell CellOf(int index) const { return {index % width_, index / width_}; }

  Piece At(GridCell c) const;
  // A later piece only upgrades: solid beats door, door beats floor, floor beats nothing.
  void Mark(GridCell c, Piece piece);

  bool IsFloorPosition(GridCell c) const;
  // The floor positions joined to c, North, East, South, West, with the passage between.
  struct Step {
    GridCell to;
    GridCell passage;
  };
  std::vector<Step> Steps(GridCell c) const;

  // What a search may not use: passages that stay closed and floor positions that are blocked.
  struct Closed {
    std::vector<GridCell> passages;
    std::vector<GridCell> floors;
    bool Has(const std::vector<GridCell>& list, GridCell c) const;
  };

  // Distance in floor positions from start to every cell index (kUnreached elsewhere).
  std::vector<int> Distances(GridCell start, const Closed& closed = {}) const;
  // The shortest way from start to goal as floor positions and passages, both ends included;
  // empty when goal cannot be reached. Ties go North, East, South, West.
  std::vector<GridCell> Path(GridCell start, GridCell goal, const Closed& closed = {}) const;
  // Passages that are the only way from start into some part: closing one leaves floor
  // positions that were reachable out of reach.
  std::vector<GridCell> OnlyWays(GridCell start, const Closed& closed = {}) const;

  // The centre of a cell in the world (floor height 0).
  static float WorldOf(int coordinate, float cellStep) { return static_cast<float>(coordinate) * cellStep; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Piece> pieces_;
};

}  // namespace Dreadmere
