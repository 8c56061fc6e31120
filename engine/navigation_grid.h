#pragma once

// The walkable area of one storey: a grid of square cells in the world's x/z plane, each
// walkable or not, and grid A* over it.
//
// Cell (x, z) covers world x in [origin.x + x * cellSize, origin.x + (x + 1) * cellSize) and
// world z likewise from origin.z; origin.y is the storey's floor height. Moves go to the eight
// neighbours; a diagonal move needs both cells beside it walkable, so paths never cut a wall's
// corner. Steps cost 1 and sqrt(2) cells. Among equally good paths the search always picks the
// same one: the open cell with the lowest estimated total, then the lowest estimate to the goal,
// then the lowest cell index (z * width + x) is expanded first, and neighbours are tried in the
// order +z, +x, -z, -x, then the diagonals.

#include <cstdint>
#include <vector>

#include "engine/vector3.h"

namespace engine {

class NavigationGrid {
 public:
  NavigationGrid() = default;
  // Every cell starts blocked. A non-positive or non-finite cell size, or a negative size, gives
  // an empty grid that has no walkable cell.
  NavigationGrid(Vector3 origin, float cellSize, int width, int height);

  Vector3 origin() const { return origin_; }
  float cellSize() const { return cellSize_; }
  int width() const { return width_; }
  int height() const { return height_; }

  bool IsWalkable(int x, int z) const;
  // Outside the grid: ignored.
  void SetWalkable(int x, int z, bool walkable);
  // Marks every cell whose centre lies in the world box [min, max] (x/z only).
  void SetWalkableArea(Vector3 min, Vector3 max, bool walkable);

  // The cell under a world point; false outside the grid.
  bool CellAt(Vector3 world, int& x, int& z) const;
  // The centre of a cell at the given height.
  Vector3 CellCenter(int x, int z, float y) const;

  // The corners of a path from start to goal at start's height, start itself excluded: the
  // centres of the cells walked through, where the line turns, and last the goal. A start off
  // the walkable area begins at the nearest walkable cell; a goal off it, or out of reach, is
  // replaced by the centre of the reachable cell nearest to it. False when the grid has no
  // walkable cell.
  bool FindPath(Vector3 start, Vector3 goal, std::vector<Vector3>& corners) const;

 private:
  int Index(int x, int z) const { return z * width_ + x; }
  bool NearestWalkable(Vector3 world, int& x, int& z) const;

  Vector3 origin_;
  float cellSize_ = 1;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> walkable_;
};

}  // namespace engine
