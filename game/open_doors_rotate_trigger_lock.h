#pragma once

// A door whose leaf turns between two rotations, silently and for any body.

#include <memory>
#include <string_view>

#include "game/turning_door.h"

namespace Dreadmere {

class OpenDoorsRotateTriggerLock : public TurningDoor {
 public:
  void Start() override;
  void AnimateOpen(std::string_view other) override;
  void AnimateClose(std::string_view other) override;

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<OpenDoorsRotateTriggerLock>(*this);
  }
};

}  // namespace Dreadmere
