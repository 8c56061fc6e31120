#pragma once

// The level's background music: one looping track out of four, chosen by the level number so
// that the tracks take turns through the twenty levels (level 1, 5, 9, ... play the first).
// Other scenes (menu, credits) play nothing.

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/sound_clip.h"

namespace Dreadmere {

class MusicScript : public engine::ComponentOf<MusicScript> {
 public:
  static constexpr int kTracks = 4;

  std::vector<std::shared_ptr<engine::SoundClip>> Music;  // the four tracks, entries 0 to 3
  engine::Ref<engine::AudioSource> Asource;               // looked up at start

  // The entry of Music played in a scene: (level - 1) mod 4 for levels 1 to 20, else -1.
  static int TrackOfScene(int sceneNumber);

  void Start() override;
};

}  // namespace Dreadmere
