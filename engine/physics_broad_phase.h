#pragma once

// Broad phase of the physics: a uniform grid hashed by cell, holding the ids of shapes by the
// cells their world boxes cover. A query touches only the cells of its box, so thousands of
// shapes that stay put cost nothing per step; a shape is re-filed only when its box changes.
// Shapes too large or too far out for the grid are kept in a short list that every query sees.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/bounds.h"
#include "engine/vector3.h"

namespace engine {

class PhysicsBroadPhase {
 public:
  // The integer cell range a box was filed under; empty for unfiled or oversized shapes.
  struct CellRange {
    int minX = 0, minY = 0, minZ = 0, maxX = -1, maxY = -1, maxZ = -1;
    bool oversized = false;
    bool filed = false;
  };

  explicit PhysicsBroadPhase(float cellSize = 4.0f);

  float cellSize() const { return cellSize_; }
  // Files id under box. Non-finite boxes are refused (returns an unfiled range).
  CellRange Insert(int id, const Bounds& box);
  void Remove(int id, const CellRange& range);
  void Clear();

  // Appends the ids filed in cells that box touches (each once, ascending), plus oversized ids.
  void Query(const Bounds& box, std::vector<int>& out) const;
  // Walks the cells along a ray from origin in the unit direction up to maxDistance, nearest
  // first, calling visit(ids of the cell, distance at which the ray leaves the cell). The walk
  // stops when visit returns false. Oversized ids are handed over first with leave distance 0.
  void VisitRay(Vector3 origin, Vector3 direction, float maxDistance,
                const std::function<bool(const std::vector<int>&, float)>& visit) const;
  // The bounds around everything filed in cells (not the oversized list); false when empty.
  bool FiledExtent(Bounds& out) const;

 private:
  static std::uint64_t Key(int x, int y, int z);
  bool CellOf(float coordinate, int& cell) const;
  static void Finish(std::vector<int>& out, std::size_t first);  // sorts and dedupes the appended ids

  float cellSize_;
  std::unordered_map<std::uint64_t, std::vector<int>> cells_;
  std::vector<int> oversized_;
  // Extent of the filed cells, widened on insert (never narrowed; only used to bound ray walks).
  bool hasExtent_ = false;
  int extentMin_[3] = {0, 0, 0};
  int extentMax_[3] = {0, 0, 0};
  mutable std::vector<std::uint32_t> stamps_;
  mutable std::uint32_t stamp_ = 0;
};

}  // namespace engine
