#pragma once

// The opaque, tileable surfaces of the levels, drawn by code: stone floor tiles, brick walls,
// plank doors with iron bands, and a rough ceiling. The level builders and the desktop backend
// both use them, so they are plain image drawing. Every image is the same on every run.

#include "engine/image.h"

namespace engine {

Image MakeFloorImage(int size = 128);
Image MakeWallImage(int size = 128);
Image MakeDoorImage(int size = 128);
Image MakeCeilingImage(int size = 128);

}  // namespace engine
