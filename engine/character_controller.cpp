#include "engine/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/collider.h"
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

bool Overlapping(const Bounds& a, const Bounds& b) {
  return OverlapOn(a, b, 0) > kTolerance && OverlapOn(a, b, 1) > kTolerance &&
         OverlapOn(a, b, 2) > kTolerance;
}

// How far the box can go along one axis (d: signed distance) before a solid stops it; the first
// solid in the way goes to *stopper.
float Free(const Bounds& cur, int axis, float d, const std::vector<PhysicsWorld::ShapeHit>& solids,
           const Collider** stopper) {
  float limit = std::fabs(d);
  for (const auto& s : solids) {
    bool across = true;
    for (int other = 0; other < 3; ++other)
      if (other != axis && OverlapOn(cur, s.bounds, other) <= kTolerance) across = false;
    if (!across) continue;
    const float gap = d > 0 ? At(s.bounds.min(), axis) - At(cur.max(), axis)
                            : At(cur.min(), axis) - At(s.bounds.max(), axis);
    if (gap < -kTolerance) continue;  // already overlapping on this axis: not in the way
    const float free = std::max(gap, 0.0f);
    if (free < limit) {
      limit = free;
      if (stopper) *stopper = s.collider;
    }
  }
  return limit;
}

// The step aside when walking into a shape that characters go round: up to `amount` along the
// other horizontal axis, towards the side the body is already off the shape's centre (+ when
// centred), or else the other side; only a side with room for the body to pass the shape, so a
// body in a way too narrow stays stopped instead of being turned from side to side.
Vector3 Round(const Bounds& cur, int stopped, float amount, const Collider& shape,
              const std::vector<PhysicsWorld::ShapeHit>& solids) {
  Bounds bounds;
  for (const auto& s : solids)
    if (s.collider == &shape) bounds = s.bounds;
  const int aside = stopped == 0 ? 2 : 0;
  const float off = At(cur.center, aside) - At(bounds.center, aside);
  const float reach = At(cur.extents, aside) + At(bounds.extents, aside);
  const float preferred = off >= 0 ? 1.0f : -1.0f;
  for (float side : {preferred, -preferred}) {
    const float clear = reach - side * off;  // how far aside until the body passes the shape
    if (clear <= 0) return {};
    if (Free(cur, aside, side * clear, solids, nullptr) < clear - kTolerance) continue;
    Vector3 step;
    At(step, aside) = side * std::min(amount, clear);
    return step;
  }
  return {};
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
  // The solids near the move: the swept box, widened by the body's size either way, so that a
  // push out of a box or a step round a post is checked against what lies beside it too.
  Bounds sweep = box;
  sweep.Encapsulate(Moved(box, motion).min());
  sweep.Encapsulate(Moved(box, motion).max());
  sweep.extents += box.extents * 2.0f + Vector3(PhysicsWorld::kContactSkin, PhysicsWorld::kContactSkin,
                                                PhysicsWorld::kContactSkin);
  std::vector<PhysicsWorld::ShapeHit> solids;
  world->OverlapBox(sweep, false, &gameObject(), solids);

  Vector3 offset;
  // Out of boxes the body is stuck in (spawned inside, or a door closed on it): along the
  // shallowest axis that does not push it into another solid; stuck where every way out would.
  for (std::size_t i = 0; i < solids.size(); ++i) {
    const Bounds cur = Moved(box, offset);
    float depth[3];
    for (int a = 0; a < 3; ++a) depth[a] = OverlapOn(cur, solids[i].bounds, a);
    if (depth[0] <= kTolerance || depth[1] <= kTolerance || depth[2] <= kTolerance) continue;
    int axes[3] = {0, 1, 2};
    std::stable_sort(axes, axes + 3, [&](int a, int b) { return depth[a] < depth[b]; });
    for (int a : axes) {
      Vector3 push;
      At(push, a) = At(cur.center, a) >= At(solids[i].bounds.center, a) ? depth[a] : -depth[a];
      const Bounds out = Moved(cur, push);
      bool intoAnother = false;
      for (std::size_t j = 0; j < solids.size() && !intoAnother; ++j)
        if (j != i && Overlapping(out, solids[j].bounds) && !Overlapping(cur, solids[j].bounds))
          intoAnother = true;
      if (intoAnother) continue;
      offset += push;
      break;
    }
  }

  // Axis by axis; a horizontal part stopped by a shape that characters go round is turned aside.
  const Collider* stoppedBy[3] = {nullptr, nullptr, nullptr};
  float cutShort[3] = {0, 0, 0};
  for (int axis : {0, 2, 1}) {
    const float d = At(motion, axis);
    if (d == 0) continue;
    const float limit = Free(Moved(box, offset), axis, d, solids, &stoppedBy[axis]);
    if (limit < std::fabs(d))
      flags_ |= axis != 1 ? CollisionFlags::Sides : (d < 0 ? CollisionFlags::Below : CollisionFlags::Above);
    cutShort[axis] = std::fabs(d) - limit;
    At(offset, axis) += d > 0 ? limit : -limit;
    if (axis == 2) {
      for (int stopped : {0, 2})
        if (stoppedBy[stopped] && stoppedBy[stopped]->charactersGoRound && cutShort[stopped] > kTolerance)
          offset += Round(Moved(box, offset), stopped, cutShort[stopped], *stoppedBy[stopped], solids);
    }
  }

  transform().SetPosition(start + offset);
  lastMotion_ = offset;
  const float length = offset.Magnitude();
  world->UpdateContacts(*this, length > 0 ? offset / length : Vector3::Zero(), length);
  return flags_;
}

}  // namespace engine
