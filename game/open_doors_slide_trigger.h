#pragma once

// A door whose leaf slides between two local positions, silently and for any body. The
// positions are read anew every frame, so the scene author may move them while it runs.

#include <memory>
#include <string_view>

#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/vector3.h"
#include "game/abstract_open_doors.h"

namespace Dreadmere {

class OpenDoorsSlideTrigger : public AbstractOpenDoors {
 public:
  engine::Ref<engine::GameObject> animatedGo;  // the door leaf
  engine::Vector3 startPosition;               // local positions
  engine::Vector3 endPosition;
  float animationSpeed = 1;    // full openings per second of game time
  int animationDirection = 0;  // +1 opening, -1 closing, 0 before the first trigger event

  void Start() override;
  void AnimateOpen(std::string_view other) override;
  void AnimateClose(std::string_view other) override;
  engine::Routine AnimationRoutine();

  // 0 closed, 1 open.
  float openness() const { return t_; }

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<OpenDoorsSlideTrigger>(*this);
  }

 private:
  float t_ = 0;
};

}  // namespace Dreadmere
