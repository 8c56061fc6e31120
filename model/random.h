#pragma once

// The random source of the dungeon generator. Every random decision of a generation draws from
// its generation context's source (model/generation_context.h), which the generator re-seeds at
// the start of the generation; nothing else may draw from it in between. Random::Instance() is
// the process-wide source of the default context.

#include <cstdint>

#include "model/mersenne_twister.h"

namespace DungeonGenerator {

class Random {
 public:
  // The process-wide instance, created on first use with an entropy-seeded twister.
  static Random& Instance();
  // A source of its own (for a generation context of its own), seeded from the entropy source.
  Random() = default;

  std::uint32_t Initialize() { return mersenneTwister.Initialize(); }
  std::uint32_t Initialize(std::int32_t seed) { return mersenneTwister.Initialize(seed); }
  // 0 to maxValue inclusive.
  std::int32_t Next(std::int32_t maxValue) { return mersenneTwister.Next(maxValue); }
  std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) {
    return mersenneTwister.Next(minValue, maxValue);
  }

  MersenneTwister mersenneTwister;

  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;

 private:
  // Holder of the single instance; a function-local static makes creation happen exactly once.
  struct Nested {
    static Random& instance();
  };
};

}  // namespace DungeonGenerator
