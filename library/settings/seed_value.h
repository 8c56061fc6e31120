#pragma once

// Seeds as the user may write them. The random source takes 32 bits; the tool and the library
// print them unsigned (0 to 4294967295), and a settings file or --seed may give them either that
// way or as the signed value with the same bits (-2147483648 to 2147483647), so a printed seed
// always feeds back: -3 and 4294967293 are one seed.

#include <cstdint>

namespace korvane_tool {

inline constexpr std::int64_t kMinSeed = -2147483648LL;
inline constexpr std::int64_t kMaxSeed = 4294967295LL;

// The signed 32-bit seed with the same low 32 bits as value (kMinSeed to kMaxSeed).
constexpr std::int32_t SeedFromValue(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace korvane_tool
