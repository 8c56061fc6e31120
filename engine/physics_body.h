#pragma once

// Bodies: the moving things of the physics (the character controller, navigation agents and
// kinematic bodies). Only bodies enter trigger volumes and touch solid shapes; two shapes that
// merely overlap report nothing.
//
// A body joins the physics world of its engine when awoken and leaves it when destroyed.
// Collision shapes on the body's own object and its children never interact with the body.

#include "engine/bounds.h"
#include "engine/component.h"

namespace engine {

class PhysicsBody : public Component {
 public:
  // The body's world box now; false when it has none (then it touches and enters nothing).
  virtual bool BodyBounds(Bounds& out) const = 0;
  // Called by the physics step before triggers and contacts are worked out, for bodies that
  // move themselves (navigation agents). dt is the frame's game-time step.
  virtual void PhysicsMove(float /*dt*/) {}

  void Awake() override;
  void OnDestroy() override;

 protected:
  PhysicsBody() = default;
  PhysicsBody(const PhysicsBody& other) : Component(other) {}
};

}  // namespace engine
