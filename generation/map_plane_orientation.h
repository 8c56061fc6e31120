#pragma once

// The plane the built map is laid into. XZ is the horizontal plane with storeys stacking
// upwards; the other two stand the map up for flat renderers.

#include <cstdint>

namespace DungeonGenerator {

enum class MapPlaneOrientation : std::int32_t { XZ = 0, XY = 1, YZ = 2 };

}  // namespace DungeonGenerator
