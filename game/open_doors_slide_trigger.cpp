/*
 * Requests only set a direction, while one endless routine, started once, moves the leaf every
 * frame.
 */
#include "game/open_doors_slide_trigger.h"

#include "engine/transform.h"
#include "game/doors_motion.h"

namespace Dreadmere {

void OpenDoorsSlideTrigger::Start() { StartRoutine(AnimationRoutine()); }

void OpenDoorsSlideTrigger::AnimateOpen(std::string_view) { animationDirection = 1; }

void OpenDoorsSlideTrigger::AnimateClose(std::string_view) { animationDirection = -1; }

engine::Routine OpenDoorsSlideTrigger::AnimationRoutine() {
  t_ = 0;
  for (;;) {
    t_ = NextDoorsOpening(t_, animationSpeed, DoorsFrameStep(*this), animationDirection);
    // From x = 0 to x = 2, an opening of 0.25 puts the leaf at 0.5. Without a leaf the opening
    // still advances.
    if (engine::GameObject* leaf = animatedGo.get())
      leaf->transform().SetLocalPosition(startPosition + (endPosition - startPosition) * t_);
    co_await engine::NextFrame{};
  }
}

}  // namespace Dreadmere
