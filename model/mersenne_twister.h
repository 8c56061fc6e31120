#pragma once

// MT19937 Mersenne Twister (reference 2002 seeding: init_genrand / init_by_array) with the
// ranged and real-valued draws every dungeon depends on. The ranged draw is bit-exact:
// see Next(int, int).

#include <array>
#include <cstdint>
#include <vector>

namespace DungeonGenerator {

class MersenneTwister {
 public:
  static constexpr int N = 624;
  static constexpr int M = 397;
  static constexpr std::uint32_t MATRIX_A = 0x9908B0DFu;
  static constexpr std::uint32_t UPPER_MASK = 0x80000000u;
  static constexpr std::uint32_t LOWER_MASK = 0x7FFFFFFFu;
  static constexpr std::int32_t MAX_RAND_INT = 0x7FFFFFFF;

  // Seeded from EntropySeed().
  MersenneTwister();
  explicit MersenneTwister(std::int32_t seed);
  explicit MersenneTwister(const std::vector<std::int32_t>& keys);

  std::int32_t MaxRandomInt() const { return MAX_RAND_INT; }

  // Re-seeds from EntropySeed() exactly as Initialize(seed) would and returns the seed.
  std::uint32_t Initialize();
  // Re-seeds with the seed reinterpreted as unsigned and returns that value.
  std::uint32_t Initialize(std::int32_t seed);
  void Initialize(const std::vector<std::int32_t>& keys);

  void init_genrand(std::uint32_t s);
  void init_by_array(const std::uint32_t* key, std::uint32_t length);

  std::uint32_t genrand_int32();
  std::int32_t genrand_int31();
  double genrand_real1();
  double genrand_real2();
  double genrand_real3();
  double genrand_res53();

  std::int32_t Next();
  // An integer in [min(a,b), max(a,b)], both bounds included; consumes exactly one output.
  std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
  // Next(0, maxValue): maxValue itself is a possible result.
  std::int32_t Next(std::int32_t maxValue);

  double NextDouble();
  double NextDouble(bool includeOne);
  float NextFloat();
  float NextFloat(bool includeOne);
  double NextDoublePositive();
  float NextFloatPositive();
  double Next53BitRes();

  // A fresh 32-bit seed from the system's entropy source (std::random_device).
  static std::uint32_t EntropySeed();

 private:
  friend class MersenneTwisterTestPeer;
  std::array<std::uint32_t, 2> mag01{0u, MATRIX_A};
  std::array<std::uint32_t, N> mt{};
  std::int32_t mti = N + 1;
};

}  // namespace DungeonGenerator
