#pragma once

// First-person control of the player: reads the movement axes and the mouse movement of
// engine/input.h every frame and walks the object's CharacterController, turning the object
// about the vertical axis (yaw) and an optional view object, such as the camera child, up and
// down (pitch). Moving the mouse up looks up unless invertLook is set. While canMove is clear it reads no
// input at all; the level controller sets the flag every frame.

#include <memory>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"

namespace engine {

class FirstPersonController : public ComponentOf<FirstPersonController> {
 public:
  bool canMove = true;
  float speed = 5.0f;            // world units per second of game time
  float lookSensitivity = 0.2f;  // degrees per pixel of mouse movement
  bool invertLook = false;       // moving the mouse up looks down
  float minPitch = -80.0f;       // degrees; looking up is negative
  float maxPitch = 80.0f;
  Ref<GameObject> view;  // pitched in its local rotation when set
  // The near plane of the view through this player (world units in front of the eyes): what is
  // nearer is cut away, so it must stay below the gap the player's body keeps to what it meets.
  float viewNearPlane = 0.05f;

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }

  void Start() override;
  void Update() override;

 private:
  float yaw_ = 0;
  float pitch_ = 0;
};

}  // namespace engine
