#pragma once

// The opaque, tileable surfaces of the levels, drawn by code: stone floor tiles, brick walls,
// plank doors with iron bands, and a rough ceiling. The level builders and the generated assets
// both use them, so they are plain image drawing. Every image is the same on every run.

#include "engine/image.h"

namespace Dreadmere {

engine::Image MakeFloorImage(int size = 128);
engine::Image MakeWallImage(int size = 128);
engine::Image MakeDoorImage(int size = 128);
engine::Image MakeCeilingImage(int size = 128);

}  // namespace Dreadmere
