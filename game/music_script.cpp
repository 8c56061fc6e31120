/*
 * Picks the track from the scene number and starts it on this object's audio source; scenes
 * outside levels 1 to 20 return before the checks that warn.
 */
#include "game/music_script.h"

#include <cstddef>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace Dreadmere {

int MusicScript::TrackOfScene(int sceneNumber) {
  if (sceneNumber < 1 || sceneNumber > 20) return -1;
  // Level 6 gives 5 mod 4 = 1, and level 20 gives 19 mod 4 = 3.
  return (sceneNumber - 1) % kTracks;
}

void MusicScript::Start() {
  Asource = gameObject().GetComponent<engine::AudioSource>();

  const engine::Engine* e = engine();
  const int track = TrackOfScene(e ? e->activeSceneNumber() : -1);
  if (track < 0) return;

  engine::AudioSource* source = Asource.get();
  if (!source) {
    engine::Log::Warning("Music has no audio source to play on", this);
    return;
  }
  if (static_cast<std::size_t>(track) >= Music.size()) {
    engine::Log::Warning("Music has no track " + std::to_string(track), this);
    return;
  }
  // Assigned before Play, which starts the clip the source holds.
  source->clip = Music[static_cast<std::size_t>(track)];
  source->Play();
  source->loop = true;
}

}  // namespace Dreadmere
