/*
 * Computes a kinematic body's box by merging the world bounds of its object's enabled, non-trigger
 * colliders.
 */
#include "engine/kinematic_body.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/game_object.h"

namespace engine {

bool KinematicBody::BodyBounds(Bounds& out) const {
  bool any = false;
  for (Collider* shape : gameObject().GetComponents<Collider>()) {
    if (shape->isTrigger || !shape->enabled()) continue;
    const Bounds b = shape->WorldBounds();
    // The first shape replaces whatever out held; without any shape, out stays untouched.
    if (!any) {
      out = b;
      any = true;
    } else {
      out.Encapsulate(b.min());
      out.Encapsulate(b.max());
    }
  }
  return any;
}

}  // namespace engine
