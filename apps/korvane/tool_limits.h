#pragma once

// The largest dungeons and inputs the korvane tool accepts. A settings file asking for more is
// refused before anything is allocated, instead of exhausting memory or running for hours: a
// storey costs a few hundred bytes per floor position.

#include <cstdint>

namespace korvane_tool {

// Floor positions across or up one storey.
inline constexpr std::int32_t kMaxMapSide = 4096;
// Storeys of one dungeon.
inline constexpr std::int32_t kMaxStoreys = 64;
// Floor positions of all storeys together (width x height x storeys), e.g. 1024 x 1024 x 1.
inline constexpr std::int64_t kMaxTotalFloorPositions = 1048576;
// Splits of the BSP generator whatever the map: its tree has 2^nSplits nodes.
inline constexpr std::int32_t kMaxBspSplits = 20;
// Bytes of a settings file (16 MiB); a longer input is refused instead of read to the end.
inline constexpr std::int64_t kMaxSettingsFileBytes = std::int64_t{16} * 1024 * 1024;

// The deepest BSP tree a map of width x height floor positions can hold: 1.5 x log2 of the
// shorter side (log2 rounded down, then the product), at least 2 and at most kMaxBspSplits.
// Deeper trees cut areas along the shorter side too thin for rooms and corridors, and such
// generations fail; the bound keeps a margin of one or two splits below the first failures found
// by generating square and narrow maps of 1 to 1024 floor positions with many seeds.
constexpr std::int32_t MaxBspSplitsFor(std::int32_t width, std::int32_t height) {
  std::int32_t side = width < height ? width : height;
  std::int32_t log2 = 0;
  while (side > 1) {
    side /= 2;
    ++log2;
  }
  const std::int32_t splits = (3 * log2) / 2;
  return splits < 2 ? 2 : splits > kMaxBspSplits ? kMaxBspSplits : splits;
}

}  // namespace korvane_tool
