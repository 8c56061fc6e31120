#include "game/cauldron.h"

#include "engine/log.h"
#include "engine/scene.h"

namespace Dreadmere {

void Culdron::Start() {
  player = gameObject().scene()->FindWithTag("Player");
  levelManagement = player ? player->GetComponent<LevelManagement>() : nullptr;
}

void Culdron::OnContact(const engine::ContactHit& hit) {
  // The object carrying the touching body, not the shape's own object as for pickups.
  if (hit.other && hit.other->CompareTag("Player"))
    if (LevelManagement* level = levelManagement.get()) level->Hit2();
  engine::Log::Info("Player hit culdron", this);
}

}  // namespace Dreadmere
