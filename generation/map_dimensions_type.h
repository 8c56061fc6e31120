#pragma once

// Whether a generation builds a flat map or a three-dimensional one; the interpreters read it
// from the driver to decide on ceilings and ladders.

#include <cstdint>

namespace DungeonGenerator {

enum class MapDimensionsType : std::int32_t { TWO_DEE = 0, THREE_DEE = 1 };

}  // namespace DungeonGenerator
