#pragma once

// The walking body of the first-person player: an upright box of radius and height around
// center (relative to the object's position; the object's rotation and scale do not change it),
// moved by Move and stopped by solid shapes.

#include <memory>

#include "engine/physics_body.h"
#include "engine/vector3.h"

namespace engine {

// Bits of what a Move ran into.
struct CollisionFlags {
  static constexpr int None = 0;
  static constexpr int Sides = 1;
  static constexpr int Above = 2;
  static constexpr int Below = 4;
};

class CharacterController : public PhysicsBody {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;

  // Moves by a world offset and returns CollisionFlags bits. First the body is pushed out of any
  // solid box it is stuck in, along that box's shallowest axis that does not push it into another
  // solid (it stays where every way out would). Then the offset is taken axis by axis (x, z, then
  // y), each part swept against the solid boxes and cut short at the first one in the way, so a
  // wall stops only the part of the motion that goes into it and the rest slides along it. A
  // horizontal part cut short by a shape that characters go round (Collider::charactersGoRound)
  // is turned aside by as much, where one side leaves room to pass. The sweep is exact, so no
  // speed passes through a wall. Solid shapes touched after the move and not touched before get
  // OnContact (engine/physics_world.h). Without a physics world the body moves freely. A
  // non-finite offset is ignored.
  int Move(Vector3 motion);

  // What the last Move ran into, and whether it ended standing on something.
  int collisionFlags() const { return flags_; }
  bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
  // The offset the last Move really made.
  Vector3 lastMotion() const { return lastMotion_; }

  bool BodyBounds(Bounds& out) const override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CharacterController>(*this); }

 private:
  int flags_ = CollisionFlags::None;
  Vector3 lastMotion_;
};

}  // namespace engine
