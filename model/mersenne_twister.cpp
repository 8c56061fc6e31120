#include "model/mersenne_twister.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <exception>
#include <random>

namespace DungeonGenerator {

namespace {
// The double nearest to 1 / 4294967295; written as its bit pattern so no compiler rounding
// of a decimal literal can change it.
const double kInverseMaxUint = std::bit_cast<double>(std::uint64_t{0x3DF0000000100000ull});
constexpr double kTwoPowMinus32 = 1.0 / 4294967296.0;
constexpr double kTwoPowMinus53 = 1.0 / 9007199254740992.0;

std::vector<std::uint32_t> AsUnsigned(const std::vector<std::int32_t>& keys) {
  std::vector<std::uint32_t> out;
  out.reserve(keys.size());
  for (std::int32_t k : keys) out.push_back(static_cast<std::uint32_t>(k));
  return out;
}
}  // namespace

std::uint32_t MersenneTwister::EntropySeed() {
  // A clock's millisecond would give only a thousand dungeons, repeated by every two runs a whole
  // number of seconds apart. The system's entropy source gives any of the 2^32 seeds.
  try {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
  } catch (const std::exception&) {
    // No entropy source in this environment: the finest clock there is, folded to 32 bits.
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
  }
}

MersenneTwister::MersenneTwister() { init_genrand(EntropySeed()); }

MersenneTwister::MersenneTwister(std::int32_t seed) { init_genrand(static_cast<std::uint32_t>(seed)); }

MersenneTwister::MersenneTwister(const std::vector<std::int32_t>& keys) { Initialize(keys); }

std::uint32_t MersenneTwister::Initialize() {
  const std::uint32_t s = EntropySeed();
  init_genrand(s);
  return s;
}

std::uint32_t MersenneTwister::Initialize(std::int32_t seed) {
  const auto s = static_cast<std::uint32_t>(seed);
  init_genrand(s);
  return s;
}

void MersenneTwister::Initialize(const std::vector<std::int32_t>& keys) {
  const std::vector<std::uint32_t> key = AsUnsigned(keys);
  init_by_array(key.data(), static_cast<std::uint32_t>(key.size()));
}

// Each word depends on the one before it, so equal seeds rebuild equal states. The loop ends with
// mti == N, which makes the next draw renew the block before reading a word.
void MersenneTwister::init_genrand(std::uint32_t s) {
  mt[0] = s;
  for (mti = 1; mti < N; ++mti) {
    mt[mti] = 1812433253u * (mt[mti - 1] ^ (mt[mti - 1] >> 30)) + static_cast<std::uint32_t>(mti);
  }
}

void MersenneTwister::init_by_array(const std::uint32_t* key, std::uint32_t length) {
  init_genrand(19650218u);
  std::uint32_t i = 1;
  std::uint32_t j = 0;
  std::uint32_t k = (static_cast<std::uint32_t>(N) > length) ? static_cast<std::uint32_t>(N) : length;
  for (; k != 0; --k) {
    // An empty key list mixes in nothing but the index, like the reference with key_length 0
    // would read past the array; we add zero instead of reading.
    const std::uint32_t keyWord = length == 0 ? 0u : key[j];
    mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + keyWord + j;
    ++i;
    ++j;
    // mt[0] takes over the last word so that mt[i - 1] continues the chain when i restarts at 1.
    if (i >= static_cast<std::uint32_t>(N)) {
      mt[0] = mt[N - 1];
      i = 1;
    }
    if (j >= length) j = 0;
  }
  for (k = N - 1; k != 0; --k) {
    mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - i;
    ++i;
    if (i >= static_cast<std::uint32_t>(N)) {
      mt[0] = mt[N - 1];
      i = 1;
    }
  }
  // Only the top bit of mt[0] enters the recurrence; setting it rules out an all-zero state, which
  // would yield zeros forever.
  mt[0] = 0x80000000u;
}

std::uint32_t MersenneTwister::genrand_int32() {
  std::uint32_t y;
  if (mti >= N) {
    if (mti == N + 1) init_genrand(5489u);
    int kk = 0;
    // The block is renewed in place, in ascending order. The first 227 words (624 - 397) look M
    // words ahead; from kk = 227 on that would pass the end, so the next loop reads words already
    // renewed, starting with mt[0].
    for (; kk < N - M; ++kk) {
      y = (mt[kk] & UPPER_MASK) | (mt[kk + 1] & LOWER_MASK);
      mt[kk] = mt[kk + M] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    for (; kk < N - 1; ++kk) {
      y = (mt[kk] & UPPER_MASK) | (mt[kk + 1] & LOWER_MASK);
      mt[kk] = mt[kk + (M - N)] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    y = (mt[N - 1] & UPPER_MASK) | (mt[0] & LOWER_MASK);
    mt[N - 1] = mt[M - 1] ^ (y >> 1) ^ mag01[y & 0x1u];
    mti = 0;
  }
  y = mt[mti++];
  y ^= (y >> 11);
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= (y >> 18);
  return y;
}

std::int32_t MersenneTwister::genrand_int31() { return static_cast<std::int32_t>(genrand_int32() >> 1); }

double MersenneTwister::genrand_real1() {
  return static_cast<double>(genrand_int32()) * (1.0 / 4294967295.0);
}

double MersenneTwister::genrand_real2() { return static_cast<double>(genrand_int32()) * kTwoPowMinus32; }

double MersenneTwister::genrand_real3() {
  // The added 0.5 keeps results strictly between 0 and 1.
  return (static_cast<double>(genrand_int32()) + 0.5) * kTwoPowMinus32;
}

double MersenneTwister::genrand_res53() {
  // The 27 high bits of one word and 26 of the next form a 53-bit integer a * 2^26 + b, as many
  // bits as a double holds exactly. Separate statements fix the order of the two draws.
  const std::uint32_t a = genrand_int32() >> 5;
  const std::uint32_t b = genrand_int32() >> 6;
  return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) * kTwoPowMinus53;
}

std::int32_t MersenneTwister::Next() { return genrand_int31(); }

std::int32_t MersenneTwister::Next(std::int32_t minValue, std::int32_t maxValue) {
  const std::int32_t lo = minValue < maxValue ? minValue : maxValue;
  const std::int32_t hi = minValue < maxValue ? maxValue : minValue;
  const double u = static_cast<double>(genrand_int32()) * kInverseMaxUint;
  // The range width wraps in 32-bit arithmetic for ranges wider than the signed integers.
  const auto n =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u);
  const double p = u * static_cast<double>(n);
  const double s = static_cast<double>(lo) + p;
  const double f = std::floor(s);
  // floor(s) lies within [lo, hi + 1] for every range that does not wrap; clamp defensively
  // before converting so that a wrapped range cannot overflow the conversion.
  std::int32_t result;
  if (f >= 2147483647.0) {
    result = 2147483647;
  } else if (f <= -2147483648.0) {
    result = -2147483647 - 1;
  } else {
    result = static_cast<std::int32_t>(f);
  }
  // The largest output makes u exactly 1.0, so floor can reach hi + 1. Next(1, 6) has n = 6: u =
  // 0.5 gives 4, and u = 1.0 gives 7, lowered here to 6.
  if (result > hi) result = hi;
  return result;
}

// A negative maxValue becomes the lower bound: Next(-3) draws from -3 to 0.
std::int32_t MersenneTwister::Next(std::int32_t maxValue) { return Next(0, maxValue); }

double MersenneTwister::NextDouble() { return genrand_real2(); }

double MersenneTwister::NextDouble(bool includeOne) { return includeOne ? genrand_real1() : genrand_real2(); }

float MersenneTwister::NextFloat() { return static_cast<float>(genrand_real2()); }

float MersenneTwister::NextFloat(bool includeOne) {
  return static_cast<float>(includeOne ? genrand_real1() : genrand_real2());
}

double MersenneTwister::NextDoublePositive() { return genrand_real3(); }

float MersenneTwister::NextFloatPositive() { return static_cast<float>(genrand_real3()); }

double MersenneTwister::Next53BitRes() { return genrand_res53(); }

}  // namespace DungeonGenerator
