#pragma once

// Where the section renderers put things: pieces on a grid of tileSize with storeys of
// wallHeight + storeySeparationHeight, and the start and end points scaled the same way in the
// map's plane.

#include <cstdint>

#include "base/vector3.h"
#include "generation/map_plane_orientation.h"
#include "model/cell_location.h"

namespace DungeonGenerator {

inline base::Vector3 SectionPiecePosition(MetricLocation l, float tileSize, float storeyHeight) {
  return {tileSize * l.x, storeyHeight * static_cast<float>(l.storey), tileSize * l.y};
}

// p is a cell's world position already swapped into the plane (PhysicalMapOf::GetWorldPosition).
inline base::Vector3 ScaleSectionPosition(base::Vector3 p, MapPlaneOrientation plane, float tileSize,
                                          float storeyHeight) {
  switch (plane) {
    case MapPlaneOrientation::XY:
      return {p.x * tileSize, p.y * tileSize, p.z * storeyHeight};
    case MapPlaneOrientation::YZ:
      return {p.x * storeyHeight, p.y * tileSize, p.z * tileSize};
    case MapPlaneOrientation::XZ:
      break;
  }
  return {p.x * tileSize, p.y * storeyHeight, p.z * tileSize};
}

}  // namespace DungeonGenerator
