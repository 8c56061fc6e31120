#pragma once

// The level's key: spins in place and, when the player touches it, counts a key (which opens
// the key-locked door), advances the tutorial step and vanishes.

#include <memory>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/sound_clip.h"
#include "engine/vector3.h"

namespace Dreadmere {

class KeySpin : public engine::ComponentOf<KeySpin> {
 public:
  static constexpr float kDegreesPerSecond = 190;

  engine::Ref<engine::AudioSource> audioS;  // looked up at start, never played
  std::shared_ptr<engine::SoundClip> keysound;
  engine::Vector3 target;  // kept for scene content; nothing reads it

  void Start() override;
  void Update() override;
  void OnContact(const engine::ContactHit& hit) override;
};

}  // namespace Dreadmere
