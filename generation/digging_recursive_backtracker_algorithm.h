#pragma once

// Recursive backtracker: dig on from the newest position; when it is boxed in, step back to the
// position dug from before it.

#include "generation/digging_map_generator_algorithm.h"

namespace DungeonGenerator {

class RecursiveBacktrackerDiggingMapGeneratorAlgorithm : public DiggingMapGeneratorAlgorithm {
 public:
  // On a map where the way back runs out before every position is visited (only possible on a
  // map not freshly reset), digging goes on from a random unvisited position, as hunt-and-kill
  // does, so the call always ends with every position visited.
  void StartDigging(VirtualMap& map, CellLocation starting_location,
                    std::int32_t directionChangeModifier) override;
};

}  // namespace DungeonGenerator
