#pragma once

// A body that walks itself to a destination over the walkable area of the scene's navigation
// system (engine/navigation_system.h), or in a straight line when no grid is registered.
//
// It moves in the physics step, by speed * dt along its path, keeping its own height, and turns
// to face where it walks. A new destination is planned in the next physics step, from where the
// agent stands then. Its box for triggers and contacts stands on the object's position: radius
// around it, height upwards. It passes through solid shapes; the walkable area keeps it out of
// walls. With blockedByCharacters set it stops short of the body of a character controller (the
// player) instead of walking into it, and walks on once the way is free; from a body it already
// overlaps (a player who walked up to it) it may step aside or away, never nearer.

#include <memory>
#include <vector>

#include "engine/physics_body.h"
#include "engine/vector3.h"

namespace engine {

class NavigationAgent : public PhysicsBody {
 public:
  float speed = 3.5f;             // world units per second of game time
  float stoppingDistance = 0.0f;  // stops this far (along the path) before the destination
  bool isStopped = false;         // holds still but keeps the path
  float radius = 0.5f;
  float height = 2.0f;
  bool updateRotation = true;
  bool blockedByCharacters = false;

  // False, and nothing changes, for a non-finite target.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  bool hasPath() const { return hasDestination_; }
  void ResetPath();

  // Along the remaining path (x/z); 0 without a destination.
  float remainingDistance() const;
  // World units per second of the last physics step.
  Vector3 velocity() const { return velocity_; }
  // The corners still ahead, the next one first.
  std::vector<Vector3> pathCorners() const;

  bool BodyBounds(Bounds& out) const override;
  void PhysicsMove(float dt) override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<NavigationAgent>(*this); }

 private:
  void Plan();
  // Whether a step from `from` to `to` walks the agent's box into a character controller's body:
  // into one it did not overlap before, or nearer to one it already overlaps.
  bool StepBlocked(Vector3 from, Vector3 to) const;

  Vector3 destination_;
  bool hasDestination_ = false;
  bool replan_ = false;
  std::vector<Vector3> corners_;
  std::size_t next_ = 0;
  Vector3 velocity_;
};

}  // namespace engine
