/*
 * Turns mouse movement into looking and the movement axes into walking. Start takes the initial
 * angles from the transforms; from then on yaw_ and pitch_ are the source, and Update overwrites
 * the rotations from them each frame while canMove is set. Yaw turns the object itself and pitch
 * only the view, so looking up or down does not tilt the walking direction.
 */
#include "engine/character_controller_first_person.h"

#include <algorithm>
#include <cmath>

#include "engine/character_controller.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/quaternion.h"
#include "engine/transform.h"

namespace engine {

void FirstPersonController::Start() {
  yaw_ = transform().eulerAngles().y;
  if (GameObject* v = view.get()) {
    const float x = v->transform().localEulerAngles().x;
    // Angles above 180 are read as negative, so 350 becomes -10 and fits limits that lie around 0.
    pitch_ = std::clamp(x > 180.0f ? x - 360.0f : x, minPitch, maxPitch);
  }
}

void FirstPersonController::Update() {
  if (!canMove) return;
  Engine* e = engine();
  if (!e) return;
  const float dt = e->time().deltaTime;
  const InputState& input = InputState::Current();

  const ScreenPoint look = input.mouseDelta();
  if (std::isfinite(look.x) && std::isfinite(look.y)) {
    // The remainder keeps yaw small, so float precision does not fade after many turns.
    yaw_ = std::fmod(yaw_ + look.x * lookSensitivity, 360.0f);
    // Screen y grows downwards: moving the mouse up gives a negative y, which looks up (negative
    // pitch) by the usual convention.
    const float pitchStep = (invertLook ? -look.y : look.y) * lookSensitivity;
    // The limits are put in order first because std::clamp requires low not to exceed high.
    pitch_ = std::clamp(pitch_ + pitchStep, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
  }
  transform().SetRotation(Quaternion::Euler(0, yaw_, 0));
  if (GameObject* v = view.get()) v->transform().SetLocalRotation(Quaternion::Euler(pitch_, 0, 0));

  const Quaternion heading = Quaternion::Euler(0, yaw_, 0);
  Vector3 direction = heading * Vector3::Right() * input.GetAxis(InputAxis::Horizontal) +
                      heading * Vector3::Forward() * input.GetAxis(InputAxis::Vertical);
  // Shorter inputs keep their length, so an axis at 0.5 walks at half speed.
  if (direction.Magnitude() > 1.0f) direction = direction.Normalized();  // diagonals are not faster
  const Vector3 motion = direction * (speed * dt);
  // Without input Move is not called, so the controller keeps the flags of its last move.
  if (motion == Vector3::Zero()) return;
  if (CharacterController* body = gameObject().GetComponent<CharacterController>())
    body->Move(motion);
  else
    transform().Translate(motion);
}

}  // namespace engine
