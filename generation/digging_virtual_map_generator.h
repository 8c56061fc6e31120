#pragma once

// Maze digging: grows a perfect maze over the whole storey (recursive backtracker or
// hunt-and-kill), walls off dead ends until a share of the floor positions is cut away, reopens
// some of the remaining dead ends into loops, and optionally places rooms into the result.

#include <cstdint>

#include "generation/digging_map_generator_algorithm_choice.h"
#include "generation/virtual_map_generator.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class DiggingVirtualMapGenerator : public VirtualMapGenerator {
 public:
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

  // Reset to rock, dig from the storey below's end (or a drawn position), sparsify, open dead
  // ends, then rooms when asked.
  void GenerateWithAlgorithm(VirtualMap& map, VirtualMap* vmapBelow) override;
  // A fresh room placement with this generator's room settings.
  void CreateRooms(VirtualMap& map);
  // Walls off dead ends, pass by pass, until sparsenessModifier percent of the floor positions
  // are cut away or no dead end is left; the arrival of the stairs from below is kept. No draws.
  void Sparsify(VirtualMap& map, VirtualMap* vmapBelow);
  // Gives each dead end its chance of being linked to a neighbouring part of the maze.
  void OpenDeadEnds(VirtualMap& map);
};

}  // namespace DungeonGenerator
