#include "engine/navigation_agent.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/character_controller.h"
#include "engine/game_object.h"
#include "engine/navigation_system.h"
#include "engine/physics_world.h"
#include "engine/quaternion.h"
#include "engine/transform.h"

namespace engine {
namespace {
float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

bool NavigationAgent::SetDestination(Vector3 target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return false;
  // Setting the same target again, even every frame, keeps the current path instead of planning
  // anew.
  if (!hasDestination_ || !(target == destination_)) replan_ = true;
  destination_ = target;
  hasDestination_ = true;
  return true;
}

void NavigationAgent::ResetPath() {
  hasDestination_ = false;
  replan_ = false;
  corners_.clear();
  next_ = 0;
  velocity_ = Vector3::Zero();
}

void NavigationAgent::Plan() {
  replan_ = false;
  next_ = 0;
  const Vector3 here = transform().position();
  if (NavigationSystem* navigation = NavigationSystem::Of(engine()))
    navigation->FindPath(here, destination_, corners_);
  else
    corners_.assign(1, {destination_.x, here.y, destination_.z});
}

float NavigationAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  // corners_ doesn't belong to the new target yet, so the straight distance stands in until Plan
  // runs.
  if (replan_) return FlatDistance(transform().position(), destination_);
  float total = 0;
  Vector3 from = transform().position();
  for (std::size_t i = next_; i < corners_.size(); ++i) {
    total += FlatDistance(from, corners_[i]);
    from = corners_[i];
  }
  return total;
}

std::vector<Vector3> NavigationAgent::pathCorners() const {
  if (next_ >= corners_.size()) return {};
  return {corners_.begin() + static_cast<std::ptrdiff_t>(next_), corners_.end()};
}

bool NavigationAgent::BodyBounds(Bounds& out) const {
  const float r = std::fabs(radius), half = std::fabs(height) * 0.5f;
  out = {transform().position() + Vector3(0, half, 0), {r, half, r}};
  return std::isfinite(out.center.x) && std::isfinite(out.center.y) && std::isfinite(out.center.z) &&
         std::isfinite(r) && std::isfinite(half);
}

bool NavigationAgent::StepBlocked(Vector3 from, Vector3 to) const {
  PhysicsWorld* world = PhysicsWorld::Of(engine());
  if (!world) return false;
  const float r = std::fabs(radius), half = std::fabs(height) * 0.5f;
  std::vector<PhysicsBody*> before, after;
  world->OverlapBodies({to + Vector3(0, half, 0), {r, half, r}}, &gameObject(), after);
  world->OverlapBodies({from + Vector3(0, half, 0), {r, half, r}}, &gameObject(), before);
  for (PhysicsBody* b : after) {
    if (!dynamic_cast<CharacterController*>(b)) continue;
    if (std::find(before.begin(), before.end(), b) == before.end()) return true;
    // A character it already overlaps (the player walked up to it): it may step aside or away,
    // never nearer, so it never walks its body into the player's.
    Bounds box;
    if (!b->BodyBounds(box)) continue;
    if (FlatDistance(to, box.center) < FlatDistance(from, box.center)) return true;
  }
  return false;
}

void NavigationAgent::PhysicsMove(float dt) {
  velocity_ = Vector3::Zero();
  if (!hasDestination_) return;
  if (replan_) Plan();
  if (isStopped || !(speed > 0) || !(dt > 0) || !std::isfinite(speed)) return;
  const float remaining = remainingDistance();
  float budget = std::min(speed * dt, remaining - std::max(stoppingDistance, 0.0f));
  if (!(budget > 0)) return;
  const Vector3 start = transform().position();
  Vector3 at = start;
  while (budget > 0 && next_ < corners_.size()) {
    const Vector3 corner = {corners_[next_].x, at.y, corners_[next_].z};
    const float d = FlatDistance(at, corner);
    if (d <= budget) {
      at = corner;
      budget -= d;
      ++next_;
    } else {
      at += (corner - at) * (budget / d);
      budget = 0;
    }
  }
  if (blockedByCharacters && StepBlocked(start, at)) {
    // As far along the step as the way is free (the step is short, so a straight line will do).
    float free = 0, blocked = 1;
    for (int i = 0; i < 12; ++i) {
      const float mid = (free + blocked) * 0.5f;
      (StepBlocked(start, start + (at - start) * mid) ? blocked : free) = mid;
    }
    at = start + (at - start) * free;
  }
  const Vector3 step = at - start;
  transform().SetPosition(at);
  velocity_ = step / dt;
  if (updateRotation && (step.x != 0 || step.z != 0)) {
    const float yaw = std::atan2(step.x, step.z) * 180.0f / std::numbers::pi_v<float>;
    transform().SetRotation(Quaternion::Euler(0, yaw, 0));
  }
}

}  // namespace engine
