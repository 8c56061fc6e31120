#pragma once

// The settings of the binary space partition generator: the partition's own fields
// (BSPPartitionSettings) and, with the entrance and exit fields every generator reads, the whole
// settings of the kind (BSPVirtualMapGeneratorSettings) that a program hands to the generator.

#include <cstdint>

#include "base/log.h"
#include "generation/virtual_map_generator_settings.h"

namespace DungeonGenerator {

struct BSPPartitionSettings {
  // Depth of the tree: up to 2^nSplits leaves.
  std::int32_t nSplits = 3;
  // Width of the band around an area's middle in which a cut may fall, as a fraction of its extent.
  float splitRange = 0.3f;
  // Smallest and largest room extent as fractions of the extent of the room's area.
  float roomSizeMinRange = 0.4f;
  float roomSizeMaxRange = 0.8f;
  // Widest corridor, in parallel lanes, between two rooms that face each other.
  std::int32_t maxCorridorWidth = 2;

  // Every fraction outside 0 to 1 is clamped into it, with a warning naming the field (about the
  // context, when given), since such values let rooms and cuts leave their areas.
  void ClampFractions(const base::LogContext* context = nullptr);
};

struct BSPVirtualMapGeneratorSettings : VirtualMapGeneratorSettings, BSPPartitionSettings {
  // The generic rule first, then the fractions clamped.
  void ForceCommonSenseOptions(const base::LogContext* context = nullptr) {
    VirtualMapGeneratorSettings::ForceCommonSenseOptions();
    ClampFractions(context);
  }
  // Every leaf with an area gets a room.
  bool HasRooms() const { return true; }
};

}  // namespace DungeonGenerator
