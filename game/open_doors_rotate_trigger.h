#pragma once

// A door whose leaf turns between two rotations, with a door sound when the player opens or
// closes it (a skeleton passes silently).

#include <memory>
#include <string_view>

#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/vector3.h"
#include "game/abstract_open_doors.h"

namespace Dreadmere {

class OpenDoorsRotateTrigger : public AbstractOpenDoors {
 public:
  engine::Ref<engine::GameObject> animatedGo;  // the door leaf
  engine::Vector3 startRotation;               // Euler angles in degrees
  engine::Vector3 endRotation;
  float animationSpeed = 1;               // full openings per second of game time
  int animationDirection = 0;             // +1 opening, -1 closing, 0 before the first trigger event
  engine::Ref<engine::AudioSource> door;  // looked up at start

  void Start() override;
  void AnimateOpen(std::string_view other) override;
  void AnimateClose(std::string_view other) override;
  engine::Routine AnimationRoutine();

  // 0 closed, 1 open.
  float openness() const { return t_; }

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<OpenDoorsRotateTrigger>(*this);
  }

 private:
  float t_ = 0;
};

}  // namespace Dreadmere
