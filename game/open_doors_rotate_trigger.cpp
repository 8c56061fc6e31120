/*
 * Start launches the inherited AnimationRoutine; open and close requests set the direction for any
 * body, then start the sound unless it is playing already.
 */
#include "game/open_doors_rotate_trigger.h"

namespace Dreadmere {

void OpenDoorsRotateTrigger::Start() {
  door = gameObject().GetComponent<engine::AudioSource>();
  StartRoutine(AnimationRoutine());
}

void OpenDoorsRotateTrigger::AnimateOpen(std::string_view other) {
  animationDirection = 1;
  if (door && !door->isPlaying() && other == "Player") door->Play();
}

void OpenDoorsRotateTrigger::AnimateClose(std::string_view other) {
  animationDirection = -1;
  if (door && !door->isPlaying() && other == "Player") door->Play();
}

}  // namespace Dreadmere
