#pragma once

// Which set of built-in mesh-block assets fits the interpreter that feeds the renderer: block
// pieces for the standard interpreter, tile pieces for the tile-map interpreter.

#include <string_view>

#include "engine/game_object.h"
#include "interpretation/map_interpreter_settings.h"

namespace DungeonGenerator {

enum class DefaultAssetFamily { None, StandardMap, Tiles3D };

// The family for the interpreter settings; None for none or another kind.
DefaultAssetFamily DefaultAssetFamilyFor(const MapInterpreterSettings* interpreter);
// The family for the interpreter settings on the object (the first ones, which the driver uses);
// None when it has none or another kind.
DefaultAssetFamily DefaultAssetFamilyFor(const engine::GameObject& carrier);

// "Korvane_Resources/3D/StandardMap/", "Korvane_Resources/3D/Tiles3D/", or "" for None.
std::string_view DefaultAssetFolder(DefaultAssetFamily family);

}  // namespace DungeonGenerator
