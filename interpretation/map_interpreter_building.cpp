/*
 * Walks the storeys in order and every grid position in them, and hands each piece of each cell to
 * the physical map, one CreateObject call per piece.
 */
#include "interpretation/map_interpreter_base.h"
#include "interpretation/piece_builder.h"
#include "model/errors.h"

namespace DungeonGenerator {

void MapInterpreterBase::BuildMaps(const std::vector<std::shared_ptr<VirtualMap>>& maps) {
  for (std::size_t i = 0; i < maps.size(); ++i) {
    // The check runs as each storey is reached, so the storeys before a missing one are already
    // built when this throws.
    if (!maps[i]) throw ArgumentError("Storey " + std::to_string(i) + " has no map.", "maps");
    VirtualMap& map = *maps[i];
    for (std::int32_t x = 0; x < map.width; ++x) {
      for (std::int32_t y = 0; y < map.height; ++y) {
        const CellPtr cell = map.GetCell(x, y);
        if (cell != nullptr) BuildObjectsOfCell(map, *cell, static_cast<std::int32_t>(i));
      }
    }
  }
}

void MapInterpreterBase::BuildObjectsOfCell(VirtualMap& map, const VirtualCell& cell, std::int32_t storey) {
  // By index, so that a renderer adding to the cell while building cannot invalidate the walk.
  for (std::size_t i = 0; i < cell.instances.size(); ++i) {
    const PieceRef instance = cell.instances[i];
    BuildObject(map, cell.location, storey, instance->type, instance->dir);
  }
}

void MapInterpreterBase::BuildObject(VirtualMap& map, CellLocation loc, std::int32_t storey, CellType type,
                                     DirectionType dir) {
  if (type == CellType::EmptyPassage || type == CellType::None) return;
  // Tested only for a piece that is really built, so maps holding nothing but None and open
  // passages need no physical map.
  if (physical_map == nullptr)
    throw InvalidOperationError("The map interpreter has no physical map to build into.");
  // CreateObject receives only the world position; the grid cell and storey reach it through this
  // field, which must therefore be set first.
  physical_map->buildingPiece = BuiltPieceOrigin{loc, storey, type, dir};
  physical_map->CreateObject(map, GetWorldLocation(loc, storey), type, dir);
  physical_map->buildingPiece.reset();
}

}  // namespace DungeonGenerator
