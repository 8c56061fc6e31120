#pragma once

// The cauldron: hurts the player (15 health, with the hit overlay and sound) on every new
// contact and stays in the scene.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "game/level_management.h"

namespace Dreadmere {

class Culdron : public engine::ComponentOf<Culdron> {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<LevelManagement> levelManagement;

  void Start() override;
  void OnContact(const engine::ContactHit& hit) override;
};

}  // namespace Dreadmere
