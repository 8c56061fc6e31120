#pragma once

// A door moved by a recorded clip named "DoorOpen": played forwards to open and backwards from
// its end to close. A close request during the opening reverses the running clip from where it
// stands, and the other way round.

#include <memory>
#include <string_view>

#include "engine/animation.h"
#include "engine/object_ref.h"
#include "game/abstract_open_doors.h"

namespace Dreadmere {

class OpenDoorsAnimationTrigger : public AbstractOpenDoors {
 public:
  static constexpr std::string_view kClipName = "DoorOpen";

  engine::Ref<engine::Animation> doors_animation;  // holds the clip "DoorOpen"
  float animationSpeed = 1;                        // playback speed factor of the clip

  void AnimateOpen(std::string_view other) override;
  void AnimateClose(std::string_view other) override;

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<OpenDoorsAnimationTrigger>(*this);
  }

 private:
  // The clip's state, or nullptr (with a warning) when the player or the clip is missing.
  engine::AnimationState* DoorClip();
};

}  // namespace Dreadmere
