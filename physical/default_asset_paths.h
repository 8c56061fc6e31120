#pragma once

// Resource paths of the built-in assets that every renderer shares.

#include <string_view>

namespace DungeonGenerator {

inline constexpr std::string_view kDefaultEntrancePath = "Korvane_Resources/Shared/Templates/DefaultEntrance";
inline constexpr std::string_view kDefaultExitPath = "Korvane_Resources/Shared/Templates/DefaultExit";
inline constexpr std::string_view kDefaultPlayer2DPath = "Korvane_Resources/Shared/Templates/Player2D";
inline constexpr std::string_view kStandardMapFolder = "Korvane_Resources/3D/StandardMap/";
inline constexpr std::string_view kTiles3DFolder = "Korvane_Resources/3D/Tiles3D/";

}  // namespace DungeonGenerator
