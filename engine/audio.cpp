#include "engine/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {
namespace {
float g_masterVolume = 1;
float g_groupVolumes[2] = {1, 1};
}  // namespace

float AudioListener::groupVolume(AudioGroup group) {
  return g_groupVolumes[group == AudioGroup::Music ? 1 : 0];
}

void AudioListener::SetGroupVolume(AudioGroup group, float volume) {
  g_groupVolumes[group == AudioGroup::Music ? 1 : 0] =
      std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioListener::volume() { return g_masterVolume; }

void AudioListener::SetVolume(float volume) {
  // NaN is handled apart because std::clamp would return it unchanged.
  g_masterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (Engine* e = Engine::Current())
    if (AudioBackend* b = e->audioBackend()) b->MasterVolumeChanged(g_masterVolume);
}

AudioBackend* AudioSource::backend() const {
  const Engine* e = engine();
  return e ? e->audioBackend() : nullptr;
}

void AudioSource::Play() {
  // Only a paused source keeps its position; calling Play on one that is playing restarts it.
  if (!paused_) time_ = 0;
  paused_ = false;
  playing_ = clip != nullptr;
  if (playing_)
    if (AudioBackend* b = backend()) b->SourcePlayed(*this);
}

void AudioSource::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
  if (AudioBackend* b = backend()) b->SourcePaused(*this);
}

void AudioSource::UnPause() {
  if (paused_) Play();
}

void AudioSource::Stop() {
  // Read before the flags are cleared, so stopping an idle source, as OnDestroy may do, sends no
  // notice.
  const bool wasActive = playing_ || paused_;
  playing_ = false;
  paused_ = false;
  time_ = 0;
  if (wasActive)
    if (AudioBackend* b = backend()) b->SourceStopped(*this);
}

void AudioSource::SetTime(float t) {
  const float length = clip ? clip->length : 0;
  time_ = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, length);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  if (!playing_) return;
  const Engine* e = engine();
  time_ += e ? e->time().unscaledDeltaTime : 0.0f;
  const float length = clip ? clip->length : 0;
  if (time_ < length) return;
  if (loop && length > 0) {
    // Keeps the overshoot so the loop does not drift: with length 3, a time of 3.2 becomes 0.2.
    // The backend is not told of the wrap.
    time_ = std::fmod(time_, length);
    return;
  }
  Stop();
  if (destroyWhenDone_) gameObject().scene()->Destroy(gameObject());
}

void AudioSource::OnDestroy() { Stop(); }

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<SoundClip> clip, Vector3 position, float volume) {
  Engine* e = Engine::Current();
  if (!e || !clip) return nullptr;
  GameObject& holder = e->scene().CreateObject("One shot audio");
  holder.transform().SetPosition(position);
  AudioSource& source = holder.AddComponent<AudioSource>();
  // Clip and volume are set before Play, which needs the clip and hands the source to the backend.
  source.clip = std::move(clip);
  source.volume = volume;
  source.destroyWhenDone_ = true;
  source.Play();
  return &source;
}

}  // namespace engine
