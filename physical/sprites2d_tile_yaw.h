#pragma once

// The quarter turn of a flat tile about the vertical axis for its piece's orientation, shared by
// the sprite, textured-quad and 2D template renderers: an unturned tile faces West, and each
// direction clockwise from it adds 90 degrees.

#include "model/direction_type.h"

namespace DungeonGenerator {

// Yaw in degrees for a direction; noneYaw for None (and any value outside the four directions).
inline float TileYaw(DirectionType orientation, float noneYaw) {
  switch (orientation) {
    case DirectionType::North:
      return 90;
    case DirectionType::East:
      return 180;
    case DirectionType::South:
      return 270;
    case DirectionType::West:
      return 0;
    default:
      return noneYaw;
  }
}

}  // namespace DungeonGenerator
