/*
 * Starts the inherited AnimationRoutine once; open and close requests then just set the direction,
 * ignoring who asked.
 */
#include "game/open_doors_rotate_trigger_lock.h"

namespace Dreadmere {

void OpenDoorsRotateTriggerLock::Start() { StartRoutine(AnimationRoutine()); }

void OpenDoorsRotateTriggerLock::AnimateOpen(std::string_view) { animationDirection = 1; }

void OpenDoorsRotateTriggerLock::AnimateClose(std::string_view) { animationDirection = -1; }

}  // namespace Dreadmere
