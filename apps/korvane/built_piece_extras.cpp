/*
 * Attaches the origin of a piece to its glTF node as extras. The constructor copies the map's
 * origin records and sorts them by object address, and the call operator finds an object's record
 * by binary search.
 */
#include "apps/korvane/built_piece_extras.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>

#include "model/cell_type.h"
#include "model/direction_type.h"

namespace korvane_tool {

void AddPieceOriginExtras(const DungeonGenerator::BuiltPieceOrigin& origin, engine::GltfExtras& extras) {
  extras.Add("cellType", DungeonGenerator::CellTypeName(origin.cellType));
  extras.Add("storey", origin.storey);
  const std::array<std::int64_t, 2> grid{origin.cell.x, origin.cell.y};
  extras.Add("grid", grid);
  extras.Add("orientation", DungeonGenerator::DirectionTypeName(origin.orientation));
}

BuiltPieceExtras::BuiltPieceExtras(const DungeonGenerator::PhysicalMap& map) : origins_(map.pieceOrigins) {
  // A tile reused by a later build keeps its latest piece: the last of equal objects in build order.
  std::stable_sort(origins_.begin(), origins_.end(),
                   [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
}

void BuiltPieceExtras::operator()(const engine::GameObject& object, engine::GltfExtras& extras) const {
  // The upper bound lies just past the last entry for the object, so the one before it is the
  // latest. For entries A, A, B and object A it points at B, and stepping back gives the second A.
  const auto after = std::upper_bound(
      origins_.begin(), origins_.end(), &object,
      [](const engine::GameObject* o, const auto& entry) { return std::less<>()(o, entry.first); });
  if (after == origins_.begin() || std::prev(after)->first != &object) return;
  AddPieceOriginExtras(std::prev(after)->second, extras);
}

}  // namespace korvane_tool
