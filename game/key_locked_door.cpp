#include "game/key_locked_door.h"

#include "game/level_management.h"

namespace Dreadmere {

void OpenDoorsRotateTrigger1::Start() {
  door = gameObject().GetComponent<engine::AudioSource>();
  StartRoutine(AnimationRoutine());
}

void OpenDoorsRotateTrigger1::Move(int direction, std::string_view other) {
  animationDirection = direction;
  if (door && !door->isPlaying() && other == "Player") door->Play();
}

void OpenDoorsRotateTrigger1::AnimateOpen(std::string_view other) {
  if (LevelManagement::KeyNum == kKeysToOpen) {
    Move(1, other);
    return;
  }
  // The lock sound is held back while the door sound still plays.
  const bool doorQuiet = !door || !door->isPlaying();
  if (doorQuiet && other == "Player" && doorLock) doorLock->Play();
}

void OpenDoorsRotateTrigger1::AnimateClose(std::string_view other) {
  // Without exactly one key the door stays as it is, open or shut.
  if (LevelManagement::KeyNum == kKeysToOpen) Move(-1, other);
}

}  // namespace Dreadmere
