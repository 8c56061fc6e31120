#pragma once

// The textured materials of the level's pieces: stone floors, brick walls and columns, plank
// doors and door posts, rough ceilings. The images are drawn on the CPU, so a headless run
// builds the same materials as a windowed one. Each material is made once and shared, so the
// batched level keeps one batch per kind of surface.

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/material.h"
#include "scenes/level_themes.h"

namespace Dreadmere::LevelTextures {

enum class Surface {
  CorridorFloor,
  RoomFloor,
  CorridorWall,
  RoomWall,
  PerimeterWall,
  DoorPost,
  Rock,
  CorridorCeiling,
  RoomCeiling,
};

// The untinted material of the surface, made once.
std::shared_ptr<engine::Material> Material(Surface surface);
// The surface in the look of theme 1 to 5 (scenes/level_themes.h), made once per theme; other
// numbers give the untinted one.
std::shared_ptr<engine::Material> Material(int theme, Surface surface);

// A door leaf's material: the plank texture tinted by the door's own colour, lightened so the
// wood still shows. Made anew on every call; the door templates keep theirs.
std::shared_ptr<engine::Material> DoorMaterial(const std::string& name, engine::Color32 colour);

}  // namespace Dreadmere::LevelTextures
