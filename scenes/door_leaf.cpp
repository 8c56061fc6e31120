/*
 * Records the hinge's local pose at start and compares it with the current one on each update,
 * switching the panel's solid boxes on or off to match. Without a parent nothing is recorded or
 * switched.
 */
#include "scenes/door_leaf.h"

#include <cmath>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Dreadmere {

namespace {
bool Near(engine::Vector3 a, engine::Vector3 b) {
  return (a - b).Magnitude() <= DoorLeafBlocking::kClosedTolerance;
}
bool Near(const engine::Quaternion& a, const engine::Quaternion& b) {
  // q and -q are the same turn.
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // For a small angle t, 1 - |dot| is about t²/8, hence the squared tolerance: 1e-6 allows roughly
  // 0.0028 radians, or 0.16 degrees.
  return 1.0f - std::fabs(dot) <= DoorLeafBlocking::kClosedTolerance * DoorLeafBlocking::kClosedTolerance;
}
}  // namespace

void DoorLeafBlocking::Start() {
  if (const engine::Transform* hinge = transform().parent()) {
    closedPosition_ = hinge->localPosition();
    closedRotation_ = hinge->localRotation();
  }
}

void DoorLeafBlocking::Update() {
  const engine::Transform* hinge = transform().parent();
  if (!hinge) return;
  closed_ = Near(hinge->localPosition(), closedPosition_) && Near(hinge->localRotation(), closedRotation_);
  for (engine::BoxCollider* panel : gameObject().GetComponents<engine::BoxCollider>())
    if (!panel->isTrigger) panel->SetEnabled(closed_);
}

}  // namespace Dreadmere
