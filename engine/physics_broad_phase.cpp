/*
 * Files shape ids in a hash map of grid cells and narrows box and ray queries to the ids near
 * them. Insert returns the range it filed, and the caller must give that same range to Remove,
 * because boxes are not kept here. Ids that don't suit the grid go to the oversized list, which
 * both kinds of query include. Query marks ids with a stamp to skip repeats; as it writes these
 * marks although it is const, two queries must not run at the same time.
 */
#include "engine/physics_broad_phase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Cell indices are packed in 21 bits each.
constexpr int kCellLimit = (1 << 20) - 1;
// A shape covering more cells than this is cheaper to test always than to file everywhere.
constexpr long long kMaxCellsPerShape = 4096;

// Tests the corners, not centre and extents, because two finite values can still add up to
// infinity.
bool Finite(const Bounds& b) {
  const Vector3 lo = b.min(), hi = b.max();
  return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) && std::isfinite(hi.x) &&
         std::isfinite(hi.y) && std::isfinite(hi.z);
}

float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

PhysicsBroadPhase::PhysicsBroadPhase(float cellSize)
    : cellSize_(std::isfinite(cellSize) && cellSize > 0.01f ? cellSize : 4.0f) {}

// Adding kCellLimit moves the range -1048575..1048575 to 0..2097150, which fits in 21 bits. Cells
// that passed CellOf therefore get distinct keys.
std::uint64_t PhysicsBroadPhase::Key(int x, int y, int z) {
  const auto pack = [](int v) { return static_cast<std::uint64_t>(v + kCellLimit) & 0x1FFFFFu; };
  return pack(x) | (pack(y) << 21) | (pack(z) << 42);
}

bool PhysicsBroadPhase::CellOf(float coordinate, int& cell) const {
  const double c = std::floor(static_cast<double>(coordinate) / cellSize_);
  // The negated form rejects NaN as well, and the test precedes the cast, which is undefined for
  // values outside int.
  if (!(c >= -kCellLimit && c <= kCellLimit)) return false;
  cell = static_cast<int>(c);
  return true;
}

PhysicsBroadPhase::CellRange PhysicsBroadPhase::Insert(int id, const Bounds& box) {
  CellRange range;
  if (!Finite(box)) return range;
  // Grown here so that Query can index stamps_ by any id it finds in a cell. Ids must not be
  // negative.
  if (static_cast<std::size_t>(id) >= stamps_.size()) stamps_.resize(static_cast<std::size_t>(id) + 1, 0);
  const Vector3 lo = box.min(), hi = box.max();
  const bool inGrid = CellOf(lo.x, range.minX) && CellOf(lo.y, range.minY) && CellOf(lo.z, range.minZ) &&
                      CellOf(hi.x, range.maxX) && CellOf(hi.y, range.maxY) && CellOf(hi.z, range.maxZ);
  // At cell size 4, a box from 0 to 10 on each axis covers cells 0 to 2, so 27 cells. One of 17
  // cells a side would need 4913 and goes to the oversized list. Even the full grid, 2097151
  // cubed, fits in long long.
  const long long count = inGrid ? (static_cast<long long>(range.maxX) - range.minX + 1) *
                                       (static_cast<long long>(range.maxY) - range.minY + 1) *
                                       (static_cast<long long>(range.maxZ) - range.minZ + 1)
                                 : kMaxCellsPerShape + 1;
  range.filed = true;
  if (count > kMaxCellsPerShape) {
    // CellOf may have filled part of the range before failing, so it is reset to an empty one.
    range = CellRange{};
    range.filed = true;
    range.oversized = true;
    oversized_.push_back(id);
    return range;
  }
  for (int x = range.minX; x <= range.maxX; ++x)
    for (int y = range.minY; y <= range.maxY; ++y)
      for (int z = range.minZ; z <= range.maxZ; ++z) cells_[Key(x, y, z)].push_back(id);
  const int mins[3] = {range.minX, range.minY, range.minZ};
  const int maxs[3] = {range.maxX, range.maxY, range.maxZ};
  for (int a = 0; a < 3; ++a) {
    extentMin_[a] = hasExtent_ ? std::min(extentMin_[a], mins[a]) : mins[a];
    extentMax_[a] = hasExtent_ ? std::max(extentMax_[a], maxs[a]) : maxs[a];
  }
  hasExtent_ = true;
  return range;
}

// An unfiled range does nothing, so callers may pass the range of a shape that was never filed.
void PhysicsBroadPhase::Remove(int id, const CellRange& range) {
  if (!range.filed) return;
  if (range.oversized) {
    std::erase(oversized_, id);
    return;
  }
  for (int x = range.minX; x <= range.maxX; ++x)
    for (int y = range.minY; y <= range.maxY; ++y)
      for (int z = range.minZ; z <= range.maxZ; ++z) {
        auto it = cells_.find(Key(x, y, z));
        if (it == cells_.end()) continue;
        std::erase(it->second, id);
        if (it->second.empty()) cells_.erase(it);
      }
}

// The stamps can stay: the next query counts stamp_ up, so old marks don't match it.
void PhysicsBroadPhase::Clear() {
  cells_.clear();
  oversized_.clear();
  hasExtent_ = false;
}

void PhysicsBroadPhase::Query(const Bounds& box, std::vector<int>& out) const {
  const std::size_t first = out.size();
  out.insert(out.end(), oversized_.begin(), oversized_.end());
  if (Finite(box) && hasExtent_) {
    const Vector3 lo = box.min(), hi = box.max();
    // Clamping to the filed extent keeps a huge query box from walking empty cells.
    int r0[3], r1[3];
    for (int a = 0; a < 3; ++a) {
      const double c0 = std::floor(static_cast<double>(Axis(lo, a)) / cellSize_);
      const double c1 = std::floor(static_cast<double>(Axis(hi, a)) / cellSize_);
      // A miss on one axis rules out every cell, but the oversized ids already appended still need
      // sorting.
      if (c1 < extentMin_[a] || c0 > extentMax_[a]) return Finish(out, first);
      // Clamped as doubles, since a huge query box can give cell numbers that don't fit an int.
      r0[a] = static_cast<int>(std::max(c0, static_cast<double>(extentMin_[a])));
      r1[a] = static_cast<int>(std::min(c1, static_cast<double>(extentMax_[a])));
    }
    const int x0 = r0[0], x1 = r1[0], y0 = r0[1], y1 = r1[1], z0 = r0[2], z1 = r1[2];
    // After the counter wraps to 0, marks from long ago could equal a new stamp, so all are wiped
    // and counting restarts at 1.
    if (++stamp_ == 0) {
      std::fill(stamps_.begin(), stamps_.end(), 0);
      stamp_ = 1;
    }
    for (int id : oversized_)
      if (static_cast<std::size_t>(id) < stamps_.size()) stamps_[id] = stamp_;
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        for (int z = z0; z <= z1; ++z) {
          auto it = cells_.find(Key(x, y, z));
          if (it == cells_.end()) continue;
          for (int id : it->second) {
            if (stamps_[id] == stamp_) continue;
            stamps_[id] = stamp_;
            out.push_back(id);
          }
        }
  }
  Finish(out, first);
}

void PhysicsBroadPhase::Finish(std::vector<int>& out, std::size_t first) {
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(first), out.end()), out.end());
}

bool PhysicsBroadPhase::FiledExtent(Bounds& out) const {
  if (!hasExtent_) return false;
  // The last cell's far edge is one cell further on: cells 0 to 2 at size 4 reach from 0 to 12.
  out = Bounds::FromMinMax(
      Vector3(extentMin_[0], extentMin_[1], extentMin_[2]) * cellSize_,
      Vector3(extentMax_[0] + 1.0f, extentMax_[1] + 1.0f, extentMax_[2] + 1.0f) * cellSize_);
  return true;
}

void PhysicsBroadPhase::VisitRay(Vector3 origin, Vector3 direction, float maxDistance,
                                 const std::function<bool(const std::vector<int>&, float)>& visit) const {
  if (!oversized_.empty() && !visit(oversized_, 0.0f)) return;
  Bounds extent;
  if (!FiledExtent(extent)) return;
  // Clip the ray to the filed extent: before it and beyond it there is nothing to visit.
  float tEnter = 0, tLeave = maxDistance;
  const Vector3 lo = extent.min(), hi = extent.max();
  for (int a = 0; a < 3; ++a) {
    const float o = Axis(origin, a), d = Axis(direction, a);
    const float l = Axis(lo, a), h = Axis(hi, a);
    // The ray doesn't advance on this axis, so it either stays between the two planes or misses
    // altogether. Dividing by d would give useless values.
    if (std::fabs(d) < 1e-12f) {
      if (o < l || o > h) return;
      continue;
    }
    float t0 = (l - o) / d, t1 = (h - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    tEnter = std::max(tEnter, t0);
    tLeave = std::min(tLeave, t1);
    if (tEnter > tLeave) return;
  }
  // Amanatides-Woo walk from the entry point.
  const Vector3 start = origin + direction * tEnter;
  int cell[3], step[3], last[3] = {extentMax_[0], extentMax_[1], extentMax_[2]};
  float tMax[3], tDelta[3];
  for (int a = 0; a < 3; ++a) {
    const float p = Axis(start, a), d = Axis(direction, a);
    // Rounding at the border can put the entry point one cell outside the extent, hence the clamp.
    cell[a] = std::clamp(static_cast<int>(std::floor(p / cellSize_)), extentMin_[a], extentMax_[a]);
    if (d > 1e-12f) {
      step[a] = 1;
      // tMax is the ray distance to the next cell border on this axis, tDelta the distance between
      // borders. With cell size 4, p = 1, d = 0.5 and tEnter 0, the first border is at 6 and the
      // others follow every 8.
      tMax[a] = tEnter + ((cell[a] + 1) * cellSize_ - p) / d;
      tDelta[a] = cellSize_ / d;
    } else if (d < -1e-12f) {
      step[a] = -1;
      last[a] = extentMin_[a];
      tMax[a] = tEnter + (cell[a] * cellSize_ - p) / d;
      tDelta[a] = -cellSize_ / d;
    } else {
      step[a] = 0;
      // Infinity keeps this axis from being chosen while another one still moves.
      tMax[a] = std::numeric_limits<float>::infinity();
      tDelta[a] = 0;
    }
  }
  static const std::vector<int> kEmpty;
  for (;;) {
    const int a = tMax[0] <= tMax[1] && tMax[0] <= tMax[2] ? 0 : (tMax[1] <= tMax[2] ? 1 : 2);
    const float leave = std::min(tMax[a], tLeave);
    auto it = cells_.find(Key(cell[0], cell[1], cell[2]));
    // Empty cells are reported too, so that the visitor can compare its best hit with the leave
    // distance and stop. An id that covers several cells is handed over once for each one walked.
    if (!visit(it == cells_.end() ? kEmpty : it->second, leave)) return;
    if (tMax[a] > tLeave || step[a] == 0 || cell[a] == last[a]) return;
    cell[a] += step[a];
    tMax[a] += tDelta[a];
  }
}

}  // namespace engine
