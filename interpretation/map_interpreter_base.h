#pragma once

// What every interpreter shares, whatever its kind of settings: the conversion steps that
// rewrite one cell, the shaped floors and columns, the stairways inside rooms and the building
// walk that hands every piece to the physical map.
//
// Conversion steps change only the conversion cell (a copy of the map's cell) and read the
// neighbours from the unconverted map, so the result does not depend on the visiting order.
// The only random draw is the orientation of CheckOrientationRandomization.

#include <cstdint>
#include <memory>
#include <vector>

#include "interpretation/map_interpreter.h"
#include "interpretation/map_interpreter_settings.h"
#include "model/cell_location.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/virtual_cell.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class MapInterpreterBase : public MapInterpreter {
 public:
  // Stairways placed over the whole generation; never reset.
  std::int32_t nStairs = 0;

  // The flags every interpreter reads; InvalidOperationError when the interpreter has none.
  virtual const MapInterpreterSettings& Settings() const = 0;
  // The driver asks for a three-dimensional map.
  bool IsThreeDee() const;

  // ---- building ----
  void BuildMaps(const std::vector<std::shared_ptr<VirtualMap>>& maps) override;
  void BuildObjectsOfCell(VirtualMap& map, const VirtualCell& cell, std::int32_t storey);
  // Nothing is built for EmptyPassage and None.
  void BuildObject(VirtualMap& map, CellLocation loc, std::int32_t storey, CellType type, DirectionType dir);

  // ---- conversion steps ----
  void ConvertRock(const VirtualMap& map, VirtualCell& cell) const;
  void ConvertFloor(const VirtualMap& map, VirtualCell& cell, bool mayBeDirectional) const;
  void ConvertDoor(const VirtualMap& map, VirtualCell& cell) const;
  // False when the column position is left empty.
  bool ConvertColumn(const VirtualMap& map, VirtualCell& cell, bool mayBeDirectional) const;
  void ConvertCeiling(const VirtualMap& map, VirtualCell& cell) const;
  bool ConvertWall(const VirtualMap& map, VirtualCell& cell) const;
  bool ConvertPerimeterWall(const VirtualMap& map, VirtualCell& cell) const;
  bool ConvertPerimeterColumn(const VirtualMap& map, VirtualCell& cell) const;
  void ConvertWallOrientation(const VirtualMap& map, VirtualCell& cell) const;
  // Draws from the generation's random source.
  void CheckOrientationRandomization(const VirtualMap& map, VirtualCell& cell) const;
  // False when nothing is to be built in the passage.
  bool CheckWallRendering(const VirtualMap& map, VirtualCell& cell) const;

  // ---- shaped floors and columns ----
  void ConvertDirectionalFloor(const VirtualMap& map, VirtualCell& cell, bool mayBeDirectional) const;
  void ConvertDirectionalCorridorFloor(const VirtualMap& map, VirtualCell& cell) const;
  void ConvertDirectionalRoomFloor(const VirtualMap& map, VirtualCell& cell) const;
  bool CheckInsideRoomTile(const VirtualMap& map, CellLocation loc) const;
  void ConvertDirectionalColumn(const VirtualMap& map, VirtualCell& cell, bool mayBeDirectional) const;
  void ConvertDirectionalCorridorColumn(const VirtualMap& map, VirtualCell& cell) const;
  void ConvertDirectionalRoomColumn(const VirtualMap& map, VirtualCell& cell) const;

  // ---- stairs ----
  // A stairway rising from storey - 1 into currentMap, at the first fitting pair of room
  // positions; currentMap is maps[storey].
  void AddStairsToRooms(VirtualMap& currentMap, const std::vector<std::shared_ptr<VirtualMap>>& maps,
                        std::int32_t storey);

 protected:
  MapInterpreterBase() = default;

  // The cell at l of the map, which must lie inside it.
  static VirtualCell CellOf(const VirtualMap& map, CellLocation l);
  static bool IsInside(const VirtualMap& map, CellLocation l) { return !map.LocationIsOutsideBounds(l); }
};

}  // namespace DungeonGenerator
