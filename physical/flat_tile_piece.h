#pragma once

// The record of one flat tile of the sprite and textured-quad renderers. Storeys are not stacked:
// every tile lies at height 0 and is filed under "StaticMap" in zone 0. It is turned about the
// vertical axis by its orientation after a tilt about X, and walls, columns, doors and rock lie
// just above the floors.

#include "engine/object_template.h"
#include "engine/vector3.h"
#include "model/virtual_cell.h"
#include "physical/physical_map.h"
#include "physical/sprites2d_tile_yaw.h"

namespace DungeonGenerator {

// Where the tile of a location stands before any raise.
inline engine::Vector3 FlatTileGround(MetricLocation l, float tileSize) {
  return engine::Vector3(tileSize * l.x, 0, tileSize * l.y);
}

inline PlacedPiece FlatTilePiece(const PhysicalMap& map, const engine::ObjectTemplate& tileTemplate,
                                 MetricLocation l, CellType cellType, DirectionType orientation,
                                 float tileSize, float tiltX) {
  PlacedPiece piece = map.NewPlacedPiece(cellType, false, 0);
  piece.objectTemplate = &tileTemplate;
  piece.position = FlatTileGround(l, tileSize);
  piece.euler = {tiltX, TileYaw(orientation, 0), 0};
  piece.hasEuler = true;
  if (!VirtualCell::IsFloor(cellType)) piece.position = piece.position + engine::Vector3(0, 0.01f, 0);
  return piece;
}

}  // namespace DungeonGenerator
