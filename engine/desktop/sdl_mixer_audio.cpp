#include "engine/desktop/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine::desktop {
namespace {

constexpr int kMixChannels = 32;

bool IsOneShotAtPoint(const AudioSource& s) { return s.gameObject().name() == "One shot audio"; }

// 0.5 becomes 64 of SDL_mixer's 128; values outside 0 to 1 are clamped.
int MixVolume(float v) {
  return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

// Full volume up to distance 1, then a straight fall to silence at 30: 15.5 gives 0.5.
float DistanceGain(float distance) {
  // Written as a negated comparison so that NaN lands here too and yields silence.
  if (!(distance > 1.0f)) return std::isnan(distance) ? 0.0f : 1.0f;
  return std::clamp(1.0f - (distance - 1.0f) / 29.0f, 0.0f, 1.0f);
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
  Uint16 format = 0;
  // Asks what the device really runs at, since ChunkFor converts to these values.
  Mix_QuerySpec(&audio->frequency_, &format, &audio->channels_);
  audio->format_ = format;
  Mix_AllocateChannels(kMixChannels);
  Mix_MasterVolume(MixVolume(AudioListener::volume()));
  return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
  // Channels stop first, because they read from the chunks freed next.
  Mix_HaltChannel(-1);
  for (auto& [key, e] : chunks_) Mix_FreeChunk(e.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns a chunk owned by the cache, or null for a clip that is missing, empty, not mono or
// stereo, or cannot be converted.
Mix_Chunk* SdlMixerAudio::ChunkFor(const std::shared_ptr<SoundClip>& clip) {
  if (!clip || clip->samples.empty() || clip->channels < 1 || clip->channels > 2 || clip->sampleRate <= 0)
    return nullptr;
  ChunkEntry& e = chunks_[clip.get()];
  // The key is a bare address, which a new clip can inherit from a destroyed one; the weak pointer
  // tells them apart.
  if (e.chunk && e.clip.lock() == clip) return e.chunk;
  if (e.chunk) Mix_FreeChunk(e.chunk);
  e = {};
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    chunks_.erase(clip.get());
    return nullptr;
  }
  const std::size_t bytes = clip->samples.size() * sizeof(std::int16_t);
  cvt.len = static_cast<int>(bytes);
  // Conversion happens in place and can grow the data: 1000 bytes with a len_mult of 2 need room
  // for 2000.
  e.bytes.reset(new unsigned char[bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult))]);
  std::memcpy(e.bytes.get(), clip->samples.data(), bytes);
  cvt.buf = e.bytes.get();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    chunks_.erase(clip.get());
    return nullptr;
  }
  const Uint32 length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
  // The mixer does not copy the samples, so e.bytes must live as long as the chunk.
  e.chunk = Mix_QuickLoad_RAW(e.bytes.get(), length);
  e.clip = clip;
  return e.chunk;
}

void SdlMixerAudio::Place(const AudioSource& source, const Playing& p) {
  float gain = source.effectiveVolume();
  if (IsOneShotAtPoint(source)) {
    const Vector3 offset = listenerRotation_.Inverse() * (source.transform().position() - listener_);
    gain *= DistanceGain(offset.Magnitude());
    // Mixer angles run clockwise from straight ahead, as the engine's yaw does.
    const float angle = std::atan2(offset.x, offset.z) * 180.0f / std::numbers::pi_v<float>;
    Mix_SetPosition(p.channel, static_cast<Sint16>(std::lround(angle < 0 ? angle + 360 : angle)), 0);
  }
  Mix_Volume(p.channel, MixVolume(gain));
}

void SdlMixerAudio::Start(const AudioSource& source, Playing& p) {
  p.chunk = ChunkFor(source.clip);
  if (!p.chunk) return;
  p.looping = source.loop;
  // Takes any free channel; a negative result means none was left. A loop count of -1 repeats
  // endlessly, 0 plays once.
  p.channel = Mix_PlayChannel(-1, p.chunk, p.looping ? -1 : 0);
  if (p.channel < 0) return;
  // Effects stay on a channel across uses: clear the placement a previous one-shot left there.
  Mix_SetPosition(p.channel, 0, 0);
  Place(source, p);
}

void SdlMixerAudio::SourcePlayed(const AudioSource& source) {
  Playing& p = playing_[&source];
  // A paused channel resumes only if it still holds this source's current clip; otherwise the
  // sound starts afresh.
  if (p.channel >= 0 && Mix_GetChunk(p.channel) == p.chunk && Mix_Paused(p.channel) &&
      p.chunk == ChunkFor(source.clip)) {
    Mix_Resume(p.channel);
    return;
  }
  if (p.channel >= 0 && Mix_GetChunk(p.channel) == p.chunk) Mix_HaltChannel(p.channel);
  p = {};
  Start(source, p);
  // Drops the entry made by the lookup above when nothing could be started.
  if (p.channel < 0) playing_.erase(&source);
}

void SdlMixerAudio::SourcePaused(const AudioSource& source) {
  const auto it = playing_.find(&source);
  if (it != playing_.end() && it->second.channel >= 0 && Mix_GetChunk(it->second.channel) == it->second.chunk)
    Mix_Pause(it->second.channel);
}

void SdlMixerAudio::SourceStopped(const AudioSource& source) {
  const auto it = playing_.find(&source);
  if (it == playing_.end()) return;
  if (it->second.channel >= 0 && Mix_GetChunk(it->second.channel) == it->second.chunk)
    Mix_HaltChannel(it->second.channel);
  playing_.erase(it);
}

void SdlMixerAudio::MasterVolumeChanged(float volume) { Mix_MasterVolume(MixVolume(volume)); }

// Sources are held by bare pointer and read here, so a source must outlive its entry in playing_.
void SdlMixerAudio::Update(Vector3 listenerPosition, const Quaternion& listenerRotation) {
  listener_ = listenerPosition;
  listenerRotation_ = listenerRotation;
  for (auto it = playing_.begin(); it != playing_.end();) {
    const AudioSource& source = *it->first;
    Playing& p = it->second;
    const bool ours = p.channel >= 0 && Mix_GetChunk(p.channel) == p.chunk;
    if (ours && (Mix_Playing(p.channel) || Mix_Paused(p.channel))) {
      // Repeated on every call, so changes in volume, position or listener are heard while the
      // sound plays.
      Place(source, p);
      ++it;
    } else if (source.isPlaying() && source.loop) {
      // The clip ran out (or its channel was taken) while the source plays on in a loop.
      p = {};
      Start(source, p);
      it = p.channel >= 0 ? std::next(it) : playing_.erase(it);
    } else {
      // Finished sounds that do not loop are forgotten here.
      it = playing_.erase(it);
    }
  }
  // Clips no longer held by anyone: silence any channel still on them, then free them.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    // The cache holds clips weakly and so does not keep them alive itself.
    if (!it->second.clip.expired()) {
      ++it;
      continue;
    }
    for (int ch = 0; ch < kMixChannels; ++ch)
      if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second.chunk);
    it = chunks_.erase(it);
  }
}

}  // namespace engine::desktop
