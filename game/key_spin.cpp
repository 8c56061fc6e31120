#include "game/key_spin.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/candy_pickup.h"
#include "game/level_management.h"

namespace Dreadmere {

void KeySpin::Start() { audioS = gameObject().GetComponent<engine::AudioSource>(); }

void KeySpin::Update() {
  // Game time, so the key stands still while the game is paused.
  const engine::Engine* e = engine();
  const float dt = e ? e->time().deltaTime : 0.0f;
  transform().Rotate({kDegreesPerSecond * dt, 0, 0});
}

void KeySpin::OnContact(const engine::ContactHit& hit) {
  if (!TouchingShapeIsPlayer(hit)) return;
  engine::AudioSource::PlayClipAtPoint(keysound, transform().position());
  ++LevelManagement::KeyNum;
  // Counted in every level; only level 1 shows tutorial dialogs for it.
  ++LevelManagement::guiMethod;
  gameObject().scene()->Destroy(gameObject());
}

}  // namespace Dreadmere
