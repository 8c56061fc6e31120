/*
 * Advances a door's opening fraction by game time and turns the leaf to match, one step per frame
 * in an endless coroutine.
 */
#include "game/doors_motion.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/quaternion.h"
#include "engine/transform.h"

namespace Dreadmere {

float NextDoorsOpening(float t, float animationSpeed, float gameTimeStep, int animationDirection) {
  // With t 0.9, speed 2, step 0.1 and direction 1 the sum is 1.1, clamped to 1; without the clamp,
  // overshoot would pile up at rest and delay the reversal.
  const float next = t + animationSpeed * (gameTimeStep * static_cast<float>(animationDirection));
  return std::clamp(next, 0.0f, 1.0f);
}

float DoorsFrameStep(const engine::Component& owner) {
  const engine::Engine* e = owner.engine();
  return e ? e->time().deltaTime : 0.0f;
}

engine::Routine TurnDoorsLeaf(const engine::Component& owner,
                              const engine::Ref<engine::GameObject>& animatedGo,
                              const engine::Vector3& startRotation, const engine::Vector3& endRotation,
                              const float& animationSpeed, const int& animationDirection, float& t) {
  const engine::Quaternion start = engine::Quaternion::Euler(startRotation);
  const engine::Quaternion end = engine::Quaternion::Euler(endRotation);
  t = 0;
  for (;;) {
    // Speed and direction are references, read afresh each frame, so a change by the owner takes
    // effect mid-turn. t keeps moving even while animatedGo yields no leaf.
    t = NextDoorsOpening(t, animationSpeed, DoorsFrameStep(owner), animationDirection);
    if (engine::GameObject* leaf = animatedGo.get())
      leaf->transform().SetLocalRotation(engine::Quaternion::Slerp(start, end, t));
    co_await engine::NextFrame{};
  }
}

}  // namespace Dreadmere
