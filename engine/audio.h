#pragma once

// Audio core: sources on objects, one-shots at a point, the master volume, and the backend
// interface that makes sound. Playback state lives here; a backend only mirrors it, so the
// headless build keeps the same state without sound. Playback time runs in real (unscaled)
// time: pausing the game with time scale 0 does not stop music.

#include <memory>

#include "engine/component.h"
#include "engine/sound_clip.h"
#include "engine/vector3.h"

namespace engine {

class AudioSource;

// Told of every change of playback; the desktop backend plays the samples.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void SourcePlayed(const AudioSource& source) = 0;
  virtual void SourcePaused(const AudioSource& source) = 0;
  virtual void SourceStopped(const AudioSource& source) = 0;
  virtual void MasterVolumeChanged(float volume) = 0;
};

// What a source plays, for the listener's volume of each kind (a player's music and effects
// settings).
enum class AudioGroup { Effects, Music };

class AudioListener {
 public:
  // Master volume in [0, 1]; values outside are clamped.
  static float volume();
  static void SetVolume(float volume);
  // The volume of one group in [0, 1] (1 at start), applied under the master volume; values
  // outside are clamped, NaN is 0. Backends read it while sources play.
  static float groupVolume(AudioGroup group);
  static void SetGroupVolume(AudioGroup group, float volume);
};

class AudioSource : public ComponentOf<AudioSource> {
 public:
  std::shared_ptr<SoundClip> clip;
  float volume = 1;
  AudioGroup group = AudioGroup::Effects;
  bool loop = false;
  bool playOnAwake = false;

  void Play();  // from the start, or on from a pause
  void Pause();
  void UnPause();
  void Stop();  // back to the start
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  float time() const { return time_; }
  void SetTime(float t);
  // volume times the listener's volume of the source's group.
  float effectiveVolume() const { return volume * AudioListener::groupVolume(group); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Plays the clip once from a new object at the position, which destroys itself when the clip
  // ends, so the sound outlives whatever started it. Returns that object's source.
  static AudioSource* PlayClipAtPoint(std::shared_ptr<SoundClip> clip, Vector3 position, float volume = 1);

 private:
  AudioBackend* backend() const;
  bool playing_ = false;
  bool paused_ = false;
  bool destroyWhenDone_ = false;
  float time_ = 0;
};

}  // namespace engine
