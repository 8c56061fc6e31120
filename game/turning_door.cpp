/*
 * Passes the door's own fields and its openness to TurnDoorsLeaf, whose routine it returns.
 */
#include "game/turning_door.h"

#include "game/doors_motion.h"

namespace Dreadmere {

engine::Routine TurningDoor::AnimationRoutine() {
  return TurnDoorsLeaf(*this, animatedGo, startRotation, endRotation, animationSpeed, animationDirection, t_);
}

}  // namespace Dreadmere
