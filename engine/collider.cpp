/*
 * Enters shapes in the physics world of their engine and turns a local box into a world-aligned
 * one. Both box types send their own local box through the same function.
 */
#include "engine/collider.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/transform.h"

namespace engine {

void Collider::Awake() {
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->AddShape(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->RemoveShape(*this);
}

Bounds TransformBounds(const Bounds& local, const Transform& transform) {
  const Matrix4x4 m = transform.localToWorldMatrix();
  const Vector3 c = m.MultiplyPoint(local.center);
  // The bounds of the turned box: each world extent sums the local extents projected on it.
  const Vector3 e = {std::fabs(local.extents.x), std::fabs(local.extents.y), std::fabs(local.extents.z)};
  Vector3 extents;
  // A unit cube turned 45 degrees about y has entries of 0.707 in its x row, so its x extent grows
  // from 0.5 to 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
  float* out[3] = {&extents.x, &extents.y, &extents.z};
  for (int row = 0; row < 3; ++row)
    *out[row] = std::fabs(m.m[row][0]) * e.x + std::fabs(m.m[row][1]) * e.y + std::fabs(m.m[row][2]) * e.z;
  return {c, extents};
}

Bounds BoxCollider::WorldBounds() const { return TransformBounds(LocalBounds(), transform()); }

Bounds BoxCollider2D::WorldBounds() const { return TransformBounds(LocalBounds(), transform()); }

}  // namespace engine
