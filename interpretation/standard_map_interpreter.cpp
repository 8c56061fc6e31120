/*
 * Interprets the maps in two rounds: the cells of every storey are converted by type, then
 * stairways are cut between neighbouring storeys. ConvertCell picks the conversion for each type,
 * and doors and ordinary walls go on to a removal check and an orientation.
 */
#include "interpretation/standard_map_interpreter.h"

#include <string>

#include "interpretation/tile_conversion_pass.h"
#include "model/errors.h"

namespace DungeonGenerator {

void StandardMapInterpreter::ReadMaps(const std::vector<std::shared_ptr<VirtualMap>>& maps) {
  for (std::size_t i = 0; i < maps.size(); ++i) {
    if (!maps[i]) throw ArgumentError("Storey " + std::to_string(i) + " has no map.", "maps");
  }
  for (std::size_t i = 0; i < maps.size(); ++i)
    PerformSpecificConversions(*maps[i], maps, static_cast<std::int32_t>(i));
  // Stairways look at converted storeys, so they come after every conversion.
  for (std::size_t i = 0; i < maps.size(); ++i)
    AddStairsToRooms(*maps[i], maps, static_cast<std::int32_t>(i));
}

void StandardMapInterpreter::PerformSpecificConversions(
    VirtualMap& map, const std::vector<std::shared_ptr<VirtualMap>>& /*maps*/, std::int32_t /*storey*/) {
  ConvertEveryCellOnCopies(
      map, [this](const VirtualMap& storey, VirtualCell& copy) { ConvertCell(storey, copy); });
}

void StandardMapInterpreter::ConvertCell(const VirtualMap& map, VirtualCell& cell) const {
  const CellType type = cell.Type();
  bool renderAsWall = false;
  if (VirtualCell::IsFloor(type)) {
    ConvertFloor(map, cell, true);
  } else if (VirtualCell::IsDoor(type)) {
    ConvertDoor(map, cell);
    renderAsWall = true;
  } else if (cell.IsWall() || type == CellType::EmptyPassage) {
    // Open passages on the outer ring become perimeter walls too. A perimeter wall skips the step
    // below, which would replace its inward orientation.
    renderAsWall = !ConvertPerimeterWall(map, cell);
  } else if (type == CellType::None) {
    ConvertColumn(map, cell, true);
    // Runs second, so a ring position gets its PerimeterColumn even where ConvertColumn has just
    // removed the column.
    ConvertPerimeterColumn(map, cell);
  } else if (type == CellType::Rock) {
    ConvertRock(map, cell);
  }
  // Must follow ConvertDoor, which reads the door's earlier orientation to find the floors on both
  // sides.
  if (renderAsWall && CheckWallRendering(map, cell)) ConvertWallOrientation(map, cell);
  CheckOrientationRandomization(map, cell);
}

}  // namespace DungeonGenerator
