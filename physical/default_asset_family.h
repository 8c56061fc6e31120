#pragma once

// Which set of built-in mesh-block assets fits the interpreter that feeds the renderer: block
// pieces for the standard interpreter, tile pieces for the tile-map interpreter.

#include <string_view>

#include "interpretation/map_interpreter_behaviour.h"

namespace DungeonGenerator {

enum class DefaultAssetFamily { None, StandardMap, Tiles3D };

// The family for the interpreter settings component; None for no component or another kind.
DefaultAssetFamily DefaultAssetFamilyFor(const MapInterpreterBehaviour* interpreterBehaviour);

// "Korvane_Resources/3D/StandardMap/", "Korvane_Resources/3D/Tiles3D/", or "" for None.
std::string_view DefaultAssetFolder(DefaultAssetFamily family);

}  // namespace DungeonGenerator
