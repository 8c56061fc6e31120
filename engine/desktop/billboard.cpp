#include "engine/desktop/billboard.h"

#include <cmath>

#include "engine/quaternion.h"

namespace engine::desktop {
namespace {

constexpr float kDegreesPerRadian = 57.29577951f;
// Closer than this in the ground plane the direction to the eye is only rounding noise.
constexpr float kLevelEpsilon = 1e-5f;

float ColumnLength(const Matrix4x4& m, int c) {
  return std::sqrt(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]);
}

}  // namespace

float BillboardHeading(Vector3 at, Vector3 eye, float fallbackHeading) {
  const float dx = at.x - eye.x, dz = at.z - eye.z;
  if (std::abs(dx) < kLevelEpsilon && std::abs(dz) < kLevelEpsilon) return fallbackHeading;
  return std::atan2(dx, dz) * kDegreesPerRadian;
}

Matrix4x4 BillboardToWorld(const Matrix4x4& objectToWorld, Vector3 eye) {
  const Vector3 at = objectToWorld.GetTranslation();
  // The object's own heading (its forward in the ground plane), for an eye right above it.
  const float fx = objectToWorld.m[0][2], fz = objectToWorld.m[2][2];
  const float ownHeading = std::abs(fx) < kLevelEpsilon && std::abs(fz) < kLevelEpsilon
                               ? 0.0f
                               : std::atan2(fx, fz) * kDegreesPerRadian;
  const float heading = BillboardHeading(at, eye, ownHeading);
  const Vector3 scale{ColumnLength(objectToWorld, 0), ColumnLength(objectToWorld, 1),
                      ColumnLength(objectToWorld, 2)};
  return Matrix4x4::TRS(at, Quaternion::Euler(0, heading, 0), scale);
}

}  // namespace engine::desktop
