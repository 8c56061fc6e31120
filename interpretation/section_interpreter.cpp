/*
 * Converts each storey in two passes: open passages first become corridor floor, then floors are
 * shaped, doors converted, and walls, columns and rock reduced to rock or nothing. The second pass
 * relies on the floors made by the first.
 */
#include "interpretation/section_interpreter.h"

#include <string>

#include "interpretation/tile_conversion_pass.h"
#include "model/errors.h"

namespace DungeonGenerator {

void SectionMapInterpreter::ReadMaps(const Maps& maps) {
  SectionMapInterpreterSettings& s = RequireSettings();
  // All storeys are checked before the first is converted, so a missing map leaves the others and
  // the settings untouched.
  for (std::size_t i = 0; i < maps.size(); ++i) {
    if (!maps[i]) throw ArgumentError("Storey " + std::to_string(i) + " has no map.", "maps");
  }
  s.useDirectionalFloors = true;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    const auto storey = static_cast<std::int32_t>(i);
    PerformTilemapConversion(*maps[i], maps, storey);
    PerformSpecificConversions(*maps[i], maps, storey);
  }
}

void SectionMapInterpreter::PerformTilemapConversion(VirtualMap& map, const Maps& /*maps*/,
                                                     std::int32_t /*storey*/) {
  // Must precede the shaping, which for a floor that is no tile counts only floor neighbours as
  // open; a passage not yet converted would close that side.
  ConvertEveryCellOnCopies(map,
                           [this](VirtualMap& m, VirtualCell& cell) { ConvertTileIntersections(m, cell); });
}

void SectionMapInterpreter::ConvertTileIntersections(VirtualMap& /*map*/, VirtualCell& conversion_cell) {
  if (conversion_cell.IsEmpty()) conversion_cell.SetType(CellType::CorridorFloor);
}

void SectionMapInterpreter::PerformSpecificConversions(VirtualMap& map, const Maps& /*maps*/,
                                                       std::int32_t /*storey*/) {
  ConvertEveryCellOnCopies(map, [this](VirtualMap& m, VirtualCell& cell) { ConvertSpecific(m, cell); });
}

void SectionMapInterpreter::ConvertSpecific(const VirtualMap& map, VirtualCell& cell) const {
  const CellType type = cell.Type();
  if (VirtualCell::IsFloor(type)) {
    // Shapes the floor; three-dimensional maps also get their ceilings and ladders here.
    ConvertFloor(map, cell, true);
  } else if (VirtualCell::IsDoor(type)) {
    ConvertDoor(map, cell);
  } else if (cell.IsWall() || type == CellType::None || type == CellType::Rock) {
    // Column positions, of type None, take this path too, so with drawRocks on they become Rock as
    // well.
    ConvertRock(map, cell);
  }
  CheckOrientationRandomization(map, cell);
}

}  // namespace DungeonGenerator
