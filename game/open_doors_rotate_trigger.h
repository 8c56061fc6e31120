#pragma once

// A door whose leaf turns between two rotations, with a door sound when the player opens or
// closes it (a skeleton passes silently).

#include <memory>
#include <string_view>

#include "engine/audio.h"
#include "engine/object_ref.h"
#include "game/turning_door.h"

namespace Dreadmere {

class OpenDoorsRotateTrigger : public TurningDoor {
 public:
  engine::Ref<engine::AudioSource> door;  // looked up at start

  void Start() override;
  void AnimateOpen(std::string_view other) override;
  void AnimateClose(std::string_view other) override;

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<OpenDoorsRotateTrigger>(*this);
  }
};

}  // namespace Dreadmere
