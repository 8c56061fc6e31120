#pragma once

// What the three candy kinds share: when the player touches one, a pickup sound plays where it
// stood, level 1's tutorial jumps to its candy dialogs, the kind's operation on the level
// controller raises health and score, and the candy is gone.

#include <memory>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/contact_hit.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/scene.h"
#include "engine/sound_clip.h"
#include "game/level_management.h"

namespace Dreadmere {

// The tutorial step that opens the first candy dialog of level 1.
inline constexpr int kTutorialCandyStep = 4;

// Pickups answer to the object of the touching collision shape (which may sit below the body).
inline bool TouchingShapeIsPlayer(const engine::ContactHit& hit) {
  if (hit.otherCollider) return hit.otherCollider->gameObject().CompareTag("Player");
  return hit.other && hit.other->CompareTag("Player");
}

template <class Derived, void (LevelManagement::*Eat)()>
class CandyPickup : public engine::ComponentOf<Derived> {
 public:
  engine::Ref<engine::AudioSource> audioS;  // looked up at start, never played
  std::shared_ptr<engine::SoundClip> candySound;
  engine::Ref<engine::GameObject> player;
  engine::Ref<LevelManagement> levelManagement;

  void Start() override {
    engine::GameObject& self = this->gameObject();
    audioS = self.GetComponent<engine::AudioSource>();
    player = self.scene()->FindWithTag("Player");
    levelManagement = player ? player->GetComponent<LevelManagement>() : nullptr;
  }

  void OnContact(const engine::ContactHit& hit) override {
    if (!TouchingShapeIsPlayer(hit)) return;
    engine::GameObject& self = this->gameObject();
    // The one-shot sound lives on its own object, so it outlives the candy.
    engine::AudioSource::PlayClipAtPoint(candySound, self.transform().position());
    if (engine::Engine* e = this->engine(); e && e->activeSceneNumber() == 1)
      LevelManagement::guiMethod = kTutorialCandyStep;
    if (LevelManagement* level = levelManagement.get()) (level->*Eat)();
    self.scene()->Destroy(self);
  }
};

}  // namespace Dreadmere
