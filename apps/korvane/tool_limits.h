#pragma once

// The largest dungeons the korvane tool accepts. A settings file asking for more is refused
// before anything is allocated, instead of exhausting memory: a storey costs a few hundred bytes
// per floor position.

#include <cstdint>

namespace korvane_tool {

// Floor positions across or up one storey.
inline constexpr std::int32_t kMaxMapSide = 4096;
// Storeys of one dungeon.
inline constexpr std::int32_t kMaxStoreys = 64;
// Floor positions of all storeys together (width x height x storeys), e.g. 1024 x 1024 x 1.
inline constexpr std::int64_t kMaxTotalFloorPositions = 1048576;
// Splits of the BSP generator: its tree has 2^nSplits nodes, so each split doubles the work.
inline constexpr std::int32_t kMaxBspSplits = 20;

}  // namespace korvane_tool
