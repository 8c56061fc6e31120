#pragma once

// A body that scripts move by setting its transform: it blocks nothing and is not blocked, but it
// enters trigger volumes and touches solid shapes like any body. Its box is the union of the
// enabled solid box shapes on its own object.

#include <memory>

#include "engine/physics_body.h"

namespace engine {

class KinematicBody : public PhysicsBody {
 public:
  bool BodyBounds(Bounds& out) const override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<KinematicBody>(*this); }
};

}  // namespace engine
