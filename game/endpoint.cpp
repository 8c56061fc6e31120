/*
 * Raises two static flags when a body tagged "Player" enters, so no controller reference is
 * needed.
 */
#include "game/endpoint.h"

#include "engine/game_object.h"
#include "game/level_management.h"

namespace Dreadmere {

void Endpoint::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  LevelManagement::EndLevel = true;
  LevelManagement::LevelComplete = true;
}

}  // namespace Dreadmere
