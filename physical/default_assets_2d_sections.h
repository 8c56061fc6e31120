#pragma once

// Builders of the built-in corridor sections: one template covers a whole tile of corridor with
// its floor and walls. The unturned section has its open sides as named (North = +z, East = +x);
// walls close the other sides, and posts fill the corners between two open sides so that
// neighbouring sections join into closed corridors.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/object_template.h"

namespace DungeonGenerator::default_assets_2d {

// Size of a section along both horizontal axes, and the height of its walls above the floor.
inline constexpr float kSectionTileSize = 4.0f;
inline constexpr float kSectionWallHeight = 3.0f;
inline constexpr float kSectionFloorThickness = 0.2f;
inline constexpr float kSectionWallThickness = 0.4f;

// A section open towards the sides of the mask (kNorth, kEast, ... of default_assets_2d_looks.h).
std::shared_ptr<engine::ObjectTemplate> MakeSection(const std::string& name, std::uint8_t openSides,
                                                    engine::Color32 color);
// A solid block of rock as tall as the walls.
std::shared_ptr<engine::ObjectTemplate> MakeSectionRock(const std::string& name, engine::Color32 color);

}  // namespace DungeonGenerator::default_assets_2d
