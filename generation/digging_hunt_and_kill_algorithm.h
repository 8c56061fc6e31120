#pragma once

// Hunt-and-kill: dig on from the newest position; when it is boxed in, go on from a random
// visited position that is not known to be boxed in.

#include "generation/digging_map_generator_algorithm.h"

namespace DungeonGenerator {

class HuntAndKillDiggingMapGeneratorAlgorithm : public DiggingMapGeneratorAlgorithm {
 public:
  void StartDigging(VirtualMap& map, CellLocation starting_location,
                    std::int32_t directionChangeModifier) override;
};

}  // namespace DungeonGenerator
