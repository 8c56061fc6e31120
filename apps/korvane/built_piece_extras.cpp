#include "apps/korvane/built_piece_extras.h"

#include <array>

#include "model/cell_type.h"
#include "model/direction_type.h"

namespace korvane_tool {

BuiltPieceExtras::BuiltPieceExtras(const DungeonGenerator::PhysicalMap& map) {
  origins_.reserve(map.pieceOrigins.size());
  // A tile reused by a later build keeps its latest piece.
  for (const auto& [object, origin] : map.pieceOrigins) origins_.insert_or_assign(object, origin);
}

void BuiltPieceExtras::operator()(const engine::GameObject& object, engine::GltfExtras& extras) const {
  const auto at = origins_.find(&object);
  if (at == origins_.end()) return;
  const DungeonGenerator::BuiltPieceOrigin& origin = at->second;
  extras.Add("cellType", DungeonGenerator::CellTypeName(origin.cellType));
  extras.Add("storey", origin.storey);
  const std::array<std::int64_t, 2> grid{origin.cell.x, origin.cell.y};
  extras.Add("grid", grid);
  extras.Add("orientation", DungeonGenerator::DirectionTypeName(origin.orientation));
}

}  // namespace korvane_tool
