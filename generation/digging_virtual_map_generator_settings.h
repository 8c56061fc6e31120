#pragma once

// The settings of the digging generator: the maze's own fields (DiggingMazeSettings) and, with
// the entrance and exit fields every generator reads, the whole settings of the kind
// (DiggingVirtualMapGeneratorSettings) that a program hands to the generator.

#include <cstdint>

#include "generation/digging_map_generator_algorithm_choice.h"
#include "generation/virtual_map_generator_settings.h"

namespace DungeonGenerator {

struct DiggingMazeSettings {
  DiggingMapGeneratorAlgorithmChoice algorithmChoice =
      DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker;
  // Percent chance of turning where the current heading is still open.
  std::int32_t directionChangeModifier = 0;
  // Percent of the floor positions to wall off as dead ends.
  std::int32_t sparsenessModifier = 0;
  // Percent chance per remaining dead end of being linked onward.
  std::int32_t openDeadEndModifier = 0;
  bool createRooms = false;
  // Room settings, handed to the room placement (in floor positions).
  std::int32_t minRooms = 1;
  std::int32_t maxRooms = 1;
  std::int32_t minRoomWidth = 2;
  std::int32_t maxRoomWidth = 2;
  std::int32_t minRoomHeight = 2;
  std::int32_t maxRoomHeight = 2;
  bool forceRoomTransversal = false;
  std::int32_t doorsDensityModifier = 0;

  // Each maximum below its minimum is raised to it (rooms count, room height, room width).
  // Minimums are never lowered.
  void RaiseMaximumsToMinimums() {
    if (maxRooms < minRooms) maxRooms = minRooms;
    if (maxRoomHeight < minRoomHeight) maxRoomHeight = minRoomHeight;
    if (maxRoomWidth < minRoomWidth) maxRoomWidth = minRoomWidth;
  }
};

struct DiggingVirtualMapGeneratorSettings : VirtualMapGeneratorSettings, DiggingMazeSettings {
  // The generic rule first, then the maximums raised to their minimums.
  void ForceCommonSenseOptions() {
    VirtualMapGeneratorSettings::ForceCommonSenseOptions();
    RaiseMaximumsToMinimums();
  }
  bool HasRooms() const { return createRooms; }
};

}  // namespace DungeonGenerator
