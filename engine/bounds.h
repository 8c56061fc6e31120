/*
 * Stores a box as centre and half sizes and converts to corners for growing and point tests.
 */
#pragma once

// Axis-aligned box given by centre and extents (half sizes).

#include <algorithm>

#include "engine/vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Grows the box just enough to include p. On one axis, centre 0 and extent 1 span -1 to 1;
  // adding 3 gives -1 to 3, so centre 1 and extent 2.
  void Encapsulate(Vector3 p) {
    const Vector3 lo = min(), hi = max();
    *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  // Points on the faces count as inside.
  bool Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
