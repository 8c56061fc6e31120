#include "scenes/sound_synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Dreadmere {
using engine::SoundClip;
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A small fixed generator for noise, so that percussion is the same on every run.
class NoiseSource {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  std::uint32_t state_ = 22222u;
};

std::shared_ptr<SoundClip> ToClip(std::string_view name, const std::vector<float>& mix, float gain) {
  auto clip = std::make_shared<SoundClip>();
  clip->name = std::string(name);
  clip->sampleRate = kSynthesisRate;
  clip->channels = 1;
  clip->samples.reserve(mix.size());
  for (float v : mix)
    clip->samples.push_back(static_cast<std::int16_t>(std::clamp(v * gain, -1.0f, 1.0f) * 32767.0f));
  clip->length = static_cast<float>(mix.size()) / kSynthesisRate;
  return clip;
}

float NoteFrequency(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// Adds a tone with an attack-decay envelope starting at sample `start`.
void AddTone(std::vector<float>& out, std::size_t start, float seconds, float frequency, float level,
             float brightness) {
  const std::size_t n = static_cast<std::size_t>(seconds * kSynthesisRate);
  for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSynthesisRate;
    const float attack = std::min(1.0f, t / 0.01f);
    const float env = attack * std::exp(-3.0f * t / seconds);
    const float phase = kTwoPi * frequency * t;
    out[start + i] += level * env *
                      (std::sin(phase) + brightness * 0.5f * std::sin(2 * phase) +
                       brightness * 0.25f * std::sin(3 * phase));
  }
}

void AddNoiseBurst(std::vector<float>& out, std::size_t start, float seconds, float level,
                   NoiseSource& noise) {
  const std::size_t n = static_cast<std::size_t>(seconds * kSynthesisRate);
  for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSynthesisRate;
    out[start + i] += level * std::exp(-t / (seconds * 0.25f)) * noise.Next();
  }
}

struct TrackRecipe {
  int bpm;
  int root;        // semitones from A4
  int scale[7];    // intervals of the mode
  int melody[16];  // scale steps, -1 for a rest; one per eighth note over two bars
  int bass[4];     // scale steps, one per half bar
  float brightness;
};

// Four moods for the twenty levels: a slow minor crawl, a quicker Phrygian chase, a Dorian
// wander and a harmonic-minor march.
constexpr TrackRecipe kTracks[kMusicTrackCount] = {
    {84,
     -12,
     {0, 2, 3, 5, 7, 8, 10},
     {0, -1, 2, 4, -1, 3, 2, -1, 0, -1, 4, 5, 4, -1, 2, -1},
     {0, 5, 3, 4},
     0.3f},
    {120,
     -10,
     {0, 1, 3, 5, 7, 8, 10},
     {0, 1, 0, 4, 3, 1, 0, -1, 4, 5, 4, 1, 3, 1, 0, -1},
     {0, 0, 5, 1},
     0.6f},
    {96,
     -7,
     {0, 2, 3, 5, 7, 9, 10},
     {4, -1, 5, 4, 2, -1, 1, 2, 0, -1, 2, 4, 5, -1, 4, -1},
     {0, 3, 4, 0},
     0.45f},
    {108,
     -14,
     {0, 2, 3, 5, 7, 8, 11},
     {0, 0, 4, -1, 6, 7, 6, 4, 5, -1, 4, 2, 3, 2, 1, -1},
     {0, 4, 5, 4},
     0.5f},
};

int ScaleNote(const TrackRecipe& r, int step) {
  const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
  const int degree = step - octave * 7;
  return r.root + 12 * octave + r.scale[degree];
}

}  // namespace

std::string_view EffectName(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::CandyPickup:
      return "CandyPickup";
    case SoundEffect::KeyPickup:
      return "KeyPickup";
    case SoundEffect::Hit:
      return "Hit";
    case SoundEffect::DoorOpen:
      return "DoorOpen";
    case SoundEffect::SkeletonGroan:
      return "SkeletonGroan";
    case SoundEffect::Footstep:
      return "Footstep";
    case SoundEffect::Bubbling:
      return "Bubbling";
    case SoundEffect::Click:
      return "Click";
  }
  return "Sound";
}

std::shared_ptr<SoundClip> SynthesiseEffect(SoundEffect effect) {
  NoiseSource noise;
  auto seconds = [](float s) { return static_cast<std::size_t>(s * kSynthesisRate); };
  std::vector<float> out;
  switch (effect) {
    case SoundEffect::CandyPickup:  // two bright rising notes
      out.assign(seconds(0.3f), 0.0f);
      AddTone(out, 0, 0.15f, NoteFrequency(15), 0.5f, 0.4f);
      AddTone(out, seconds(0.1f), 0.2f, NoteFrequency(22), 0.5f, 0.4f);
      break;
    case SoundEffect::KeyPickup:  // a shimmering arpeggio
      out.assign(seconds(0.6f), 0.0f);
      for (int i = 0; i < 4; ++i)
        AddTone(out, seconds(0.08f * i), 0.35f, NoteFrequency(12 + 4 * i - (i > 1)), 0.4f, 0.2f);
      break;
    case SoundEffect::Hit:  // a dull thud with a crack of noise
      out.assign(seconds(0.35f), 0.0f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSynthesisRate;
        out[i] += 0.8f * std::exp(-t * 14.0f) * std::sin(kTwoPi * (110.0f - 160.0f * t) * t);
      }
      AddNoiseBurst(out, 0, 0.12f, 0.5f, noise);
      break;
    case SoundEffect::DoorOpen: {  // a creak: a wavering low tone over rough noise
      out.assign(seconds(0.9f), 0.0f);
      float phase = 0;
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSynthesisRate;
        const float f = 180.0f + 60.0f * std::sin(kTwoPi * 3.0f * t) + 40.0f * t;
        phase += kTwoPi * f / kSynthesisRate;
        const float env = std::min(1.0f, t / 0.05f) * std::min(1.0f, (0.9f - t) / 0.2f);
        out[i] = env * (0.35f * std::sin(phase) * (0.6f + 0.4f * std::sin(7 * phase)) + 0.08f * noise.Next());
      }
      break;
    }
    case SoundEffect::SkeletonGroan: {
      out.assign(seconds(1.2f), 0.0f);
      float phase = 0;
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSynthesisRate;
        phase += kTwoPi * (85.0f - 20.0f * t) / kSynthesisRate;
        const float env = std::min(1.0f, t / 0.15f) * std::exp(-t * 1.5f);
        out[i] = env * (0.5f * std::sin(phase) + 0.2f * std::sin(2.01f * phase) + 0.1f * noise.Next());
      }
      break;
    }
    case SoundEffect::Footstep:
      out.assign(seconds(0.12f), 0.0f);
      AddNoiseBurst(out, 0, 0.12f, 0.6f, noise);
      AddTone(out, 0, 0.08f, 70.0f, 0.4f, 0.0f);
      break;
    case SoundEffect::Bubbling:
      out.assign(seconds(1.0f), 0.0f);
      for (int b = 0; b < 7; ++b) {
        const std::size_t start = seconds(0.13f * b + 0.02f * (b % 3));
        const float f = 300.0f + 90.0f * static_cast<float>((b * 5) % 7);
        for (std::size_t i = 0; i < seconds(0.08f) && start + i < out.size(); ++i) {
          const float t = static_cast<float>(i) / kSynthesisRate;
          out[start + i] += 0.35f * std::exp(-t * 40.0f) * std::sin(kTwoPi * f * (1.0f + 6.0f * t) * t);
        }
      }
      break;
    case SoundEffect::Click:
      out.assign(seconds(0.05f), 0.0f);
      AddTone(out, 0, 0.05f, 1200.0f, 0.4f, 0.0f);
      break;
  }
  return ToClip(EffectName(effect), out, 0.9f);
}

std::shared_ptr<SoundClip> SynthesiseMusicTrack(int track) {
  const TrackRecipe& r = kTracks[track >= 0 && track < kMusicTrackCount ? track : 0];
  NoiseSource noise;
  const float beat = 60.0f / static_cast<float>(r.bpm);
  const int bars = 8;  // the two-bar phrase four times, the last time an octave up
  const std::size_t barSamples = static_cast<std::size_t>(4 * beat * kSynthesisRate);
  std::vector<float> out(barSamples * bars, 0.0f);
  const std::size_t eighth = barSamples / 8;
  for (int bar = 0; bar < bars; ++bar) {
    const std::size_t barStart = barSamples * static_cast<std::size_t>(bar);
    // Bass: a sustained low note per half bar.
    for (int h = 0; h < 2; ++h) {
      const int step = r.bass[(bar % 2) * 2 + h];
      AddTone(out, barStart + h * 4 * eighth, 2 * beat, NoteFrequency(ScaleNote(r, step) - 12), 0.22f, 0.2f);
    }
    // Melody.
    const int lift = bar >= 6 ? 7 : 0;
    for (int e = 0; e < 8; ++e) {
      const int step = r.melody[(bar % 2) * 8 + e];
      if (step < 0) continue;
      AddTone(out, barStart + e * eighth, beat * 0.9f, NoteFrequency(ScaleNote(r, step + lift) + 12), 0.13f,
              r.brightness);
    }
    // Soft percussion on the beats, louder on the first.
    for (int b = 0; b < 4; ++b)
      AddNoiseBurst(out, barStart + b * 2 * eighth, 0.06f, b == 0 ? 0.12f : 0.06f, noise);
  }
  // Fade the last few milliseconds so the tail of the final notes does not click at the loop point.
  const std::size_t fade = std::min<std::size_t>(out.size(), kSynthesisRate / 50);
  for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
  static constexpr const char* kNames[kMusicTrackCount] = {"Music1", "Music2", "Music3", "Music4"};
  return ToClip(kNames[&r - kTracks], out, 0.8f);
}

}  // namespace Dreadmere
