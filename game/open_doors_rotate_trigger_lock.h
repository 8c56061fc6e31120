#pragma once

// A door whose leaf turns between two rotations, silently and for any body.

#include <memory>
#include <string_view>

#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/vector3.h"
#include "game/abstract_open_doors.h"

namespace Dreadmere {

class OpenDoorsRotateTriggerLock : public AbstractOpenDoors {
 public:
  engine::Ref<engine::GameObject> animatedGo;  // the door leaf
  engine::Vector3 startRotation;               // Euler angles in degrees
  engine::Vector3 endRotation;
  float animationSpeed = 1;    // full openings per second of game time
  int animationDirection = 0;  // +1 opening, -1 closing, 0 before the first trigger event

  void Start() override;
  void AnimateOpen(std::string_view other) override;
  void AnimateClose(std::string_view other) override;
  engine::Routine AnimationRoutine();

  // 0 closed, 1 open.
  float openness() const { return t_; }

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<OpenDoorsRotateTriggerLock>(*this);
  }

 private:
  float t_ = 0;
};

}  // namespace Dreadmere
