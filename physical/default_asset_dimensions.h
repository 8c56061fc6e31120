#pragma once

// Proportions of the built-in mesh-block pieces, in world units. The renderer measures its grid
// step and wall height from the floor and wall meshes, so these numbers only need to agree with
// each other: floors span a whole grid step, walls and doors stand on the passage lines as tall
// as a wall, and a floor slab plus a ceiling slab fill the gap between storeys exactly.

namespace DungeonGenerator::default_assets {

inline constexpr float kTileSize = 2.0f;
inline constexpr float kWallHeight = 2.5f;
inline constexpr float kWallThickness = 0.2f;
inline constexpr float kDoorThickness = 0.1f;
// The renderer's default gap between storeys (storeySeparationHeight).
inline constexpr float kStoreySeparation = 1.0f;
inline constexpr float kCeilingThickness = 0.1f;
// Below the walking surface; with the ceiling of the storey below it closes the gap between
// storeys without the two slabs overlapping.
inline constexpr float kFloorThickness = kStoreySeparation - kCeilingThickness;
// Ladders and stairs rise from one storey's floor to the next one's.
inline constexpr float kStoreyHeight = kWallHeight + kStoreySeparation;
inline constexpr float kLadderWidth = 0.8f;
inline constexpr int kStairSteps = 7;
inline constexpr float kMarkerSize = 1.0f;
inline constexpr float kMarkerHeight = 0.05f;

}  // namespace DungeonGenerator::default_assets
