#pragma once

// What a component learns when its object's moving body touches a collision shape.

#include "engine/vector3.h"

namespace engine {

class GameObject;
class Component;

struct ContactHit {
  GameObject* other = nullptr;         // the object that was touched
  Component* otherCollider = nullptr;  // its collision shape, when the physics has one
  Vector3 point;                       // world point of contact
  Vector3 normal;                      // surface normal at the point
  Vector3 moveDirection;               // direction the body was moving in
  float moveLength = 0;                // distance it moved in the step
};

}  // namespace engine
