/*
 * Opens and closes the door by setting the sign of the clip's speed, and starts the clip only when
 * nothing is playing.
 */
#include "game/open_doors_animation_trigger.h"

#include <string>

#include "engine/log.h"

namespace Dreadmere {

engine::AnimationState* OpenDoorsAnimationTrigger::DoorClip() {
  engine::Animation* player = doors_animation.get();
  engine::AnimationState* state = player ? player->State(kClipName) : nullptr;
  if (!state) engine::Log::Warning("Door has no animation clip \"" + std::string(kClipName) + "\"", this);
  return state;
}

void OpenDoorsAnimationTrigger::AnimateOpen(std::string_view) {
  engine::AnimationState* clip = DoorClip();
  if (!clip) return;
  // Set even while the clip runs, which is what turns a moving door around.
  clip->speed = animationSpeed;
  // No null test is needed: DoorClip returned a state, so the player exists.
  if (!doors_animation->isPlaying()) doors_animation->Play(kClipName);
}

void OpenDoorsAnimationTrigger::AnimateClose(std::string_view) {
  engine::AnimationState* clip = DoorClip();
  if (!clip) return;
  clip->speed = -animationSpeed;
  if (!doors_animation->isPlaying()) {
    clip->time = clip->length();
    doors_animation->Play(kClipName);
  }
}

}  // namespace Dreadmere
