#pragma once

// Scene queries of the physics, answered by the physics world of the current engine
// (engine/physics_world.h). Without a world every query finds nothing.

#include "engine/vector3.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
  GameObject* gameObject = nullptr;  // the object of the shape that was hit
  Collider* collider = nullptr;      // the shape
  Vector3 point;                     // world point where the ray meets the shape's box
  Vector3 normal;                    // outward normal of the box face that was met
  float distance = 0;                // from the ray's origin to point
};

class Physics {
 public:
  // The nearest shape whose box the ray from origin along direction meets within maxDistance.
  // Trigger volumes are skipped unless includeTriggers; shapes whose box contains the origin are
  // never hit (a ray starting inside a wall sees past it). A zero or non-finite direction or a
  // negative or NaN maxDistance finds nothing; an infinite maxDistance is allowed.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      bool includeTriggers = false);
};

}  // namespace engine
