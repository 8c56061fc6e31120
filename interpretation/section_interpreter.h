#pragma once

// The section interpreter: keeps only floors and doors, each floor shaped by its surroundings
// (dead end, straight, bend, junction, crossing), because one section template carries the
// walls of its piece of corridor itself. Walls, columns and rock become rock or nothing. One
// virtual cell is one world unit; there are no stairways and no fake-3D pass.

#include <cstdint>
#include <memory>
#include <vector>

#include "interpretation/map_interpreter_of.h"
#include "interpretation/section_interpreter_settings.h"
#include "model/cell_location.h"
#include "model/virtual_cell.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class SectionMapInterpreter : public MapInterpreterOf<SectionMapInterpreterSettings> {
 public:
  using Maps = std::vector<std::shared_ptr<VirtualMap>>;

  std::int32_t TileSeparationSteps() const override { return 1; }
  // Turns on shaped floors in the settings (sections need them; the change stays),
  // then converts every storey: intersections first, specific conversions next.
  void ReadMaps(const Maps& maps) override;
  // The cell coordinates themselves.
  MetricLocation GetWorldLocation(CellLocation l, std::int32_t storey) const override {
    return MetricLocation{static_cast<float>(l.x) * 0.5f * 2.0f, static_cast<float>(l.y) * 0.5f * 2.0f,
                          storey};
  }

  void PerformTilemapConversion(VirtualMap& map, const Maps& maps, std::int32_t storey);
  // Every open passage becomes corridor floor, in rooms and next to rock alike.
  void ConvertTileIntersections(VirtualMap& map, VirtualCell& conversion_cell);
  void PerformSpecificConversions(VirtualMap& map, const Maps& maps, std::int32_t storey);

 private:
  void ConvertSpecific(const VirtualMap& map, VirtualCell& cell) const;
};

}  // namespace DungeonGenerator
