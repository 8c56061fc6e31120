#pragma once

// The standard interpreter: every cell of every storey becomes the block pieces of a grid map
// (floors with their ceilings, walls where they border a floor, columns where walls meet,
// doors, rock), storeys joined by ladders and stairways.

#include <cstdint>
#include <memory>
#include <vector>

#include "interpretation/map_interpreter_of.h"
#include "interpretation/standard_map_interpreter_settings.h"

namespace DungeonGenerator {

class StandardMapInterpreter : public MapInterpreterOf<StandardMapInterpreterSettings> {
 public:
  // Converts every storey, then adds the stairways between them.
  void ReadMaps(const std::vector<std::shared_ptr<VirtualMap>>& maps) override;
  // One storey, x outer and y inner; the converted copies replace the cells afterwards.
  void PerformSpecificConversions(VirtualMap& map, const std::vector<std::shared_ptr<VirtualMap>>& maps,
                                  std::int32_t storey);
  // One floor-position step (two virtual cells) is one world unit; passages lie half-way.
  MetricLocation GetWorldLocation(CellLocation l, std::int32_t storey) const override {
    return MetricLocation{static_cast<float>(l.x) * 0.5f, static_cast<float>(l.y) * 0.5f, storey};
  }

 private:
  void ConvertCell(const VirtualMap& map, VirtualCell& cell) const;
};

}  // namespace DungeonGenerator
