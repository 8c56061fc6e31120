#pragma once

// What the three turning door kinds share: the leaf, the two rotations it turns between, the
// opening speed and direction, and the routine that turns it. The kinds differ only in who may
// open them and what they sound like.

#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/vector3.h"
#include "game/abstract_open_doors.h"

namespace Dreadmere {

class TurningDoor : public AbstractOpenDoors {
 public:
  engine::Ref<engine::GameObject> animatedGo;  // the door leaf
  engine::Vector3 startRotation;               // Euler angles in degrees
  engine::Vector3 endRotation;
  float animationSpeed = 1;    // full openings per second of game time
  int animationDirection = 0;  // +1 opening, -1 closing, 0 before the first trigger event

  engine::Routine AnimationRoutine();

  // 0 closed, 1 open.
  float openness() const { return t_; }

 protected:
  TurningDoor() = default;
  TurningDoor(const TurningDoor&) = default;

 private:
  float t_ = 0;
};

}  // namespace Dreadmere
