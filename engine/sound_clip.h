#pragma once

// A sound asset: a name, a length in seconds, and optionally its samples.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
  std::string name;
  float length = 0;  // seconds
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved PCM; empty when the clip carries no samples
};

}  // namespace engine
