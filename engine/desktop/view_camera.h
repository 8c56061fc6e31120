#pragma once

// Where the scene is seen from. In order of preference:
//   1. the active first-person player: its view object (the camera child) when it has one, else
//      its eyes, near the top of its character controller;
//   2. an active object named "Main Camera" or tagged "MainCamera";
//   3. a view from above and behind over everything that draws, so a scene without a camera
//      still shows its content.
// Matrices follow the engine's left-handed convention: the camera looks along its +Z.

#include "engine/matrix4x4.h"
#include "engine/scene.h"
#include "engine/vector3.h"

namespace engine::desktop {

struct ViewCamera {
  Vector3 position;
  Quaternion rotation;
  Matrix4x4 worldToView;  // rigid: ignores any scale of the camera's object
  float verticalFovDegrees = 60.0f;
  float nearPlane = 0.05f;
  float farPlane = 200.0f;
  // Seen through the player's eyes: the player's light and the fog apply. The overview of a
  // scene without a camera is lit evenly instead.
  bool firstPerson = false;
};

ViewCamera FindViewCamera(const Scene& scene);
ViewCamera MakeViewCamera(Vector3 position, const Quaternion& rotation);

// Left-handed perspective into OpenGL clip space (depth -1 at near, 1 at far). A non-positive
// aspect counts as 1.
Matrix4x4 PerspectiveProjection(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);

}  // namespace engine::desktop
