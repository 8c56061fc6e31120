#pragma once

// The tile-map interpreter: every grid cell is a tile of its own. Open passages between floors
// become floor tiles, column positions inside rooms become room floor, walls, columns, doors and
// rock can carry a floor tile beneath them, and an optional fake-3D pass shows walls as tops
// and fronts seen from above. One virtual cell is one world unit.

#include <cstdint>
#include <memory>
#include <vector>

#include "interpretation/map_interpreter_of.h"
#include "interpretation/tile_map_interpreter_settings.h"
#include "model/cell_location.h"
#include "model/cell_type.h"
#include "model/virtual_cell.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class TileMapInterpreter : public MapInterpreterOf<TileMapInterpreterSettings> {
 public:
  using Maps = std::vector<std::shared_ptr<VirtualMap>>;

  // Neighbouring tiles are neighbouring cells.
  std::int32_t TileSeparationSteps() const override { return 1; }
  // Per storey the intersections and then the specific conversions; afterwards the stairways of
  // every storey, and last the fake-3D pass when it is wanted.
  void ReadMaps(const Maps& maps) override;
  // The cell coordinates themselves.
  MetricLocation GetWorldLocation(CellLocation l, std::int32_t storey) const override {
    return MetricLocation{static_cast<float>(l.x) * 0.5f * 2.0f, static_cast<float>(l.y) * 0.5f * 2.0f,
                          storey};
  }

  // ---- passes over one storey ----
  void PerformTilemapConversion(VirtualMap& map, const Maps& maps, std::int32_t storey);
  void PerformSpecificConversions(VirtualMap& map, const Maps& maps, std::int32_t storey);
  void Fake3DEffect(VirtualMap& map, const Maps& maps, std::int32_t storey);

  // ---- steps on one conversion cell ----
  // Open passages become rock, room floor (joining the room) or corridor floor.
  void ConvertTileIntersections(VirtualMap& map, VirtualCell& conversion_cell);
  // Puts a floor tile under the cell's main piece; the main piece stays first.
  void AddFillingFloors(VirtualMap& map, VirtualCell& conversion_cell);
  // North, unless orientations are random or shaped.
  void ConvertFixedWallOrientation(const VirtualMap& map, VirtualCell& conversion_cell) const;
  void ConvertFake3DEffect(const VirtualMap& map, VirtualCell& conversion_cell) const;

  // ---- rooms ----
  // l lies in the floor rectangle of some room of the map.
  bool CheckRoom(const VirtualMap& map, CellLocation l) const;
  // Lists l among the cells of the first room whose rectangle holds it.
  void AddToCorrectRoom(VirtualMap& map, CellLocation l);
  // l lies on the ring around some room of the map.
  bool CheckRoomBorder(const VirtualMap& map, CellLocation l) const;
  // Every type but the two plain floors.
  bool ShouldBeFilled(CellType type) const;

 private:
  const TileMapInterpreterSettings& TileSettings() const;
  void ConvertSpecific(VirtualMap& map, VirtualCell& cell);
};

}  // namespace DungeonGenerator
