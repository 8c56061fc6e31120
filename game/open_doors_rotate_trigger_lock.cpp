#include "game/open_doors_rotate_trigger_lock.h"

#include "game/doors_motion.h"

namespace Dreadmere {

void OpenDoorsRotateTriggerLock::Start() { StartRoutine(AnimationRoutine()); }

void OpenDoorsRotateTriggerLock::AnimateOpen(std::string_view) { animationDirection = 1; }

void OpenDoorsRotateTriggerLock::AnimateClose(std::string_view) { animationDirection = -1; }

engine::Routine OpenDoorsRotateTriggerLock::AnimationRoutine() {
  return TurnDoorsLeaf(*this, animatedGo, startRotation, endRotation, animationSpeed, animationDirection, t_);
}

}  // namespace Dreadmere
