#pragma once

// The settings of the virtual map stage that every generator reads: where the entrance and the
// exit may lie. Plain values: a program sets them in code and hands them to a generator; in a
// scene the generator's settings component (components/virtual_map_generator_behaviour.h) is
// made of them. Each generator kind has its own settings (DiggingVirtualMapGeneratorSettings,
// BSPVirtualMapGeneratorSettings) made of these and the kind's own fields.

namespace DungeonGenerator {

struct VirtualMapGeneratorSettings {
  // Copied into the generator; the generator itself does not read it.
  bool createStartAndEnd = false;
  // Take entrance and exit candidates only from room floor positions.
  bool forceStartAndEndInRooms = false;
  // Bounds of the exit's walk distance from the entrance, in percent of the storey's longest walk.
  float minimumDistanceBetweenStartAndEnd = 0.0f;
  float maximumDistanceBetweenStartAndEnd = 100.0f;

  // Rooms only make sense to start or end in when a start and end are made at all.
  void ForceCommonSenseOptions() {
    if (!createStartAndEnd) forceStartAndEndInRooms = false;
  }
};

}  // namespace DungeonGenerator
