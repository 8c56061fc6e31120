#pragma once

// The largest dungeons and inputs the settings reader accepts, for the korvane tool and the
// library. Each limit bounds work that would otherwise grow without end (memory for the storeys,
// warning steps of the room size check, placement searches, the BSP tree) and lies far beyond any
// real dungeon; everything below them generates as the algorithms say, shrink warnings and all.
// Only the floor-position cap is a default the user can raise (WorkLimits, --max-floor-positions):
// a storey costs about a hundred bytes per floor position, so the cap is really a memory budget.

#include <cstdint>

namespace korvane_tool {

// Floor positions across or up one storey.
inline constexpr std::int32_t kMaxMapSide = 4096;
// Storeys of one dungeon.
inline constexpr std::int32_t kMaxStoreys = 64;
// Floor positions of all storeys together (width x height x storeys) unless raised, e.g.
// 1024 x 1024 x 1.
inline constexpr std::int64_t kDefaultMaxFloorPositions = 1048576;
// The most the floor-position cap can be raised to: every storey at the largest size.
inline constexpr std::int64_t kMaxFloorPositionsCeiling =
    std::int64_t{kMaxMapSide} * kMaxMapSide * kMaxStoreys;
// Room widths and heights of the digging generator, either sign: the room size check lowers a
// maximum one step (and one warning) at a time, so the sizes bound its steps. Sizes beyond the
// map are shrunk by that check or find no place.
inline constexpr std::int32_t kMaxRoomSide = kMaxMapSide;
// Room counts of the digging generator: every room searches the whole storey for its place.
inline constexpr std::int32_t kMaxRoomsPerStorey = kMaxMapSide * kMaxMapSide;
// Splits of the BSP generator whatever the map: its tree has 2^nSplits leaves.
inline constexpr std::int32_t kMaxBspSplits = 20;
// Bytes of a settings file (16 MiB); a longer input is refused instead of read to the end.
inline constexpr std::int64_t kMaxSettingsFileBytes = std::int64_t{16} * 1024 * 1024;

// The help of --max-floor-positions, which generate, export, batch and serve share.
inline constexpr const char* kMaxFloorPositionsHelp =
    "the most floor positions (MapWidth x MapHeight x numberOfStoreys) a settings file may ask for; "
    "default 1048576, about 100 MB of memory; at most 1073741824 (64 storeys of 4096 x 4096)";

static_assert(kDefaultMaxFloorPositions == 1048576 && kMaxFloorPositionsCeiling == 1073741824,
              "kMaxFloorPositionsHelp gives these numbers");

// The limits a run may change.
struct WorkLimits {
  // MapWidth x MapHeight x numberOfStoreys at most this (1 to kMaxFloorPositionsCeiling).
  std::int64_t maxFloorPositions = kDefaultMaxFloorPositions;
};

}  // namespace korvane_tool
