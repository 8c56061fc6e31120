#pragma once

// A carving strategy of the digging generator: grows a perfect maze from one floor position of
// a map reset to rock until every floor position is visited. All progress lives in the map.

#include <cstdint>

#include "model/cell_location.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class DiggingMapGeneratorAlgorithm {
 public:
  virtual ~DiggingMapGeneratorAlgorithm() = default;
  // directionChangeModifier: percent chance of turning where the current heading is still open.
  virtual void StartDigging(VirtualMap& map, CellLocation starting_location,
                            std::int32_t directionChangeModifier) = 0;
};

}  // namespace DungeonGenerator
