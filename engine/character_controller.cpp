/*
 * Moves an upright box through the physics world and stops it at solid shapes. Move gathers the
 * solids around the whole path once, pushes the box out of those it overlaps, then sweeps it one
 * axis at a time. The result builds up in a local offset, and the transform is written once at the
 * end, before contacts are updated.
 */
#include "engine/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/transform.h"

namespace engine {
namespace {
// Boxes overlapping by less than this are only touching: they neither block nor push.
constexpr float kTolerance = 1e-4f;

float& At(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float At(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Positive is the depth of overlap, negative the gap between the boxes: 0..2 against 1.5..4 gives
// 0.5, against 3..4 gives -1.
float OverlapOn(const Bounds& a, const Bounds& b, int axis) {
  return std::min(At(a.max(), axis), At(b.max(), axis)) - std::max(At(a.min(), axis), At(b.min(), axis));
}

Bounds Moved(Bounds b, Vector3 offset) {
  b.center += offset;
  return b;
}
}  // namespace

bool CharacterController::BodyBounds(Bounds& out) const {
  const float r = std::fabs(radius);
  // The box is never flatter than its radius: radius 0.5 with height 0.6 gives a half height of
  // 0.5, not 0.3.
  const float halfHeight = std::max(std::fabs(height) * 0.5f, r);
  out = {transform().position() + center, {r, halfHeight, r}};
  return std::isfinite(out.center.x) && std::isfinite(out.center.y) && std::isfinite(out.center.z) &&
         std::isfinite(r) && std::isfinite(halfHeight);
}

int CharacterController::Move(Vector3 motion) {
  // Reset before the early returns, so a rejected move reports no hit and no motion.
  flags_ = CollisionFlags::None;
  lastMotion_ = Vector3::Zero();
  Bounds box;
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z) || !BodyBounds(box))
    return flags_;
  const Vector3 start = transform().position();
  PhysicsWorld* world = PhysicsWorld::Of(engine());
  if (!world) {
    transform().SetPosition(start + motion);
    lastMotion_ = motion;
    return flags_;
  }
  world->RefreshShapes();
  // Covers the box at its start, at its end and everywhere between; the skin also brings in shapes
  // that lie just outside the path.
  Bounds sweep = box;
  sweep.Encapsulate(Moved(box, motion).min());
  sweep.Encapsulate(Moved(box, motion).max());
  sweep.extents +=
      Vector3(PhysicsWorld::kContactSkin, PhysicsWorld::kContactSkin, PhysicsWorld::kContactSkin);
  std::vector<PhysicsWorld::ShapeHit> solids;
  world->OverlapBox(sweep, false, &gameObject(), solids);

  Vector3 offset;
  // Out of boxes the body is stuck in (spawned inside, or a door closed on it).
  for (const auto& s : solids) {
    // Recomputed for each solid so that earlier pushes count.
    const Bounds cur = Moved(box, offset);
    float depth[3];
    for (int a = 0; a < 3; ++a) depth[a] = OverlapOn(cur, s.bounds, a);
    if (depth[0] <= kTolerance || depth[1] <= kTolerance || depth[2] <= kTolerance) continue;
    // The shallowest axis gives the shortest way out, with ties going to x, then y. Depths 0.3,
    // 0.1 and 0.5 pick y, and the body moves 0.1 towards the side its centre is on.
    const int a = depth[0] <= depth[1] && depth[0] <= depth[2] ? 0 : (depth[1] <= depth[2] ? 1 : 2);
    At(offset, a) += At(cur.center, a) >= At(s.bounds.center, a) ? depth[a] : -depth[a];
  }

  // Each axis starts from where the previous ones ended. With y last, a body that walks past a
  // ledge can already fall in the same move.
  for (int axis : {0, 2, 1}) {
    const float d = At(motion, axis);
    if (d == 0) continue;
    const Bounds cur = Moved(box, offset);
    float limit = std::fabs(d);
    for (const auto& s : solids) {
      bool across = true;
      // A solid is in the way only if it overlaps the body on both other axes. A floor that merely
      // touches the feet therefore does not block walking.
      for (int other = 0; other < 3; ++other)
        if (other != axis && OverlapOn(cur, s.bounds, other) <= kTolerance) across = false;
      if (!across) continue;
      // Free distance to the facing side: a body ending at x = 1 and a wall starting at 1.4 leave
      // 0.4, so a motion of 1 is cut to 0.4 and flagged as Sides.
      const float gap = d > 0 ? At(s.bounds.min(), axis) - At(cur.max(), axis)
                              : At(cur.min(), axis) - At(s.bounds.max(), axis);
      if (gap < -kTolerance) continue;  // already overlapping on this axis: not in the way
      // A gap slightly below zero counts as contact and must not push the body backwards.
      limit = std::min(limit, std::max(gap, 0.0f));
    }
    if (limit < std::fabs(d))
      flags_ |= axis != 1 ? CollisionFlags::Sides : (d < 0 ? CollisionFlags::Below : CollisionFlags::Above);
    At(offset, axis) += d > 0 ? limit : -limit;
  }

  transform().SetPosition(start + offset);
  lastMotion_ = offset;
  const float length = offset.Magnitude();
  world->UpdateContacts(*this, length > 0 ? offset / length : Vector3::Zero(), length);
  return flags_;
}

}  // namespace engine
