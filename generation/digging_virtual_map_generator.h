#pragma once

// Maze digging: grows a perfect maze over the whole storey (recursive backtracker or
// hunt-and-kill), walls off dead ends until a share of the floor positions is cut away, reopens
// some of the remaining dead ends into loops, and optionally places rooms into the result.

#include <cstdint>

#include "generation/digging_map_generator_algorithm_choice.h"
#include "generation/digging_virtual_map_generator_settings.h"
#include "generation/virtual_map_generator.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

// The maze settings are the generator's own fields (a base); SetSettings copies a whole
// settings struct in.
class DiggingVirtualMapGenerator : public VirtualMapGenerator, public DiggingMazeSettings {
 public:
  using Settings = DiggingVirtualMapGeneratorSettings;

  void SetSettings(const Settings& settings) {
    static_cast<VirtualMapGeneratorSettings&>(*this) = settings;
    static_cast<DiggingMazeSettings&>(*this) = settings;
  }
  Settings GetSettings() const {
    Settings settings;
    static_cast<VirtualMapGeneratorSettings&>(settings) = *this;
    static_cast<DiggingMazeSettings&>(settings) = *this;
    return settings;
  }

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
