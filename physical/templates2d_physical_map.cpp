#include "physical/templates2d_physical_map.h"

#include <string>

#include "base/vector3.h"
#include "model/virtual_cell.h"
#include "physical/sprites2d_tile_yaw.h"

namespace DungeonGenerator {

void Templates2DPhysicalMap::CreateObject(VirtualMap& /*map*/, MetricLocation l, CellType cellType,
                                          DirectionType orientation) {
  const auto pieceTemplate = PickTemplate(cellType);
  if (!pieceTemplate) return;
  PlacedPiece piece = TemplatePiece(pieceTemplate, cellType, cellType == CellType::Door, l.storey);
  // The storey does not change the position, only the zone.
  piece.position = base::Vector3(settings->tileSize * l.x, 0, settings->tileSize * l.y);
  // None counts as North here.
  piece.euler = {90, TileYaw(orientation, TileYaw(DirectionType::North, 0)), 0};
  piece.hasEuler = true;
  // Walls, columns, doors and rock lie just above the floors.
  if (!VirtualCell::IsFloor(cellType)) piece.position = piece.position + base::Vector3(0, 0.01f, 0);
  Deliver(piece);
}

base::Vector3 Templates2DPhysicalMap::FlatPosition(CellLocation l, std::int32_t storey) {
  const base::Vector3 p = GetWorldPosition(l, storey);
  return {p.x * settings->tileSize, p.y * settings->tileSize, 0};
}

base::Vector3 Templates2DPhysicalMap::GetStartPosition() { return FlatPosition(GetStartLocation(), 0); }

base::Vector3 Templates2DPhysicalMap::GetEndPosition() { return FlatPosition(GetEndLocation(), TopStorey()); }

}  // namespace DungeonGenerator
