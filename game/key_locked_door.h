#pragma once

// The key-locked door: turns like OpenDoorsRotateTrigger, but only while the player holds
// exactly one key (LevelManagement::KeyNum == 1). Otherwise the player hears the lock sound and
// the door does not move.

#include <memory>
#include <string_view>

#include "engine/audio.h"
#include "engine/object_ref.h"
#include "game/turning_door.h"

namespace Dreadmere {

class OpenDoorsRotateTrigger1 : public TurningDoor {
 public:
  static constexpr int kKeysToOpen = 1;

  engine::Ref<engine::AudioSource> door;      // looked up at start
  engine::Ref<engine::AudioSource> doorLock;  // the lock sound

  void Start() override;
  void AnimateOpen(std::string_view other) override;
  void AnimateClose(std::string_view other) override;

  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<OpenDoorsRotateTrigger1>(*this);
  }

 private:
  void Move(int direction, std::string_view other);
};

}  // namespace Dreadmere
