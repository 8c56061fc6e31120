#pragma once

// Sound through SDL2_mixer. Every source that plays gets a mixer channel with its clip
// converted to the device's format (once per clip). One-shots at a point (AudioSource::
// PlayClipAtPoint) are placed around the listener and fade with distance; every other source,
// music among them, plays at its own volume only. A source switched to looping after it started
// loops from its next pass through the clip. The master volume scales everything.

#include <map>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

struct Mix_Chunk;

namespace engine::desktop {

// Gain of a one-shot at a distance: full up to 1 unit, silent from 30 units, linear between.
float DistanceGain(float distance);

class SdlMixerAudio : public AudioBackend {
 public:
  // Null, with the reason in error, when no audio device opens (the game then runs silent).
  static std::unique_ptr<SdlMixerAudio> Open(std::string& error);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  void SourcePlayed(const AudioSource& source) override;
  void SourcePaused(const AudioSource& source) override;
  void SourceStopped(const AudioSource& source) override;
  void MasterVolumeChanged(float volume) override;

  // Once per frame: follows the listener, restarts sources that turned looping, frees channels
  // and clips that are done.
  void Update(Vector3 listenerPosition, const Quaternion& listenerRotation);

 private:
  SdlMixerAudio() = default;
  struct Playing {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    bool looping = false;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<SoundClip>& clip);
  void Start(const AudioSource& source, Playing& p);
  void Place(const AudioSource& source, const Playing& p);

  struct ChunkEntry {
    std::weak_ptr<SoundClip> clip;
    Mix_Chunk* chunk = nullptr;
    std::unique_ptr<unsigned char[]> bytes;
  };
  std::map<const SoundClip*, ChunkEntry> chunks_;
  std::map<const AudioSource*, Playing> playing_;
  int frequency_ = 44100;
  unsigned short format_ = 0;
  int channels_ = 2;
  Vector3 listener_;
  Quaternion listenerRotation_ = Quaternion::Identity();
};

}  // namespace engine::desktop
