#pragma once

// Resource paths and folders of the built-in assets of the flat renderers (sprites, textured
// quads, 2D templates) and of the corridor-section renderers.

#include <string_view>

namespace DungeonGenerator {

// Every sprite under this folder is looked up by its name by the 2D sprite renderer.
inline constexpr std::string_view kSprites2DFolder = "Korvane_Resources/2D";
inline constexpr std::string_view kDefaultSpritesFolder = "Korvane_Resources/2D/Sprites/";
inline constexpr std::string_view kSpriteTemplate2DPath = "Korvane_Resources/2D/2DSpriteTemplate";
inline constexpr std::string_view kTemplates2DFolder = "Korvane_Resources/2D/Templates2D/";
inline constexpr std::string_view kSharedTexturesFolder = "Korvane_Resources/Shared/Textures/";
inline constexpr std::string_view kDefaultTilePath = "Korvane_Resources/Shared/Templates/DefaultTile";
inline constexpr std::string_view kSectionsFolder = "Korvane_Resources/3D/Sections/";
inline constexpr std::string_view kOrientedSectionsFolder = "Korvane_Resources/3D/OrientedSections/";

}  // namespace DungeonGenerator
