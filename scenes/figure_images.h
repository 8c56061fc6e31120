#pragma once

// The game's textures, drawn by code at start-up so that nothing has to be shipped or fetched:
// stone floor tiles, brick walls, plank doors, a skeleton figure, wrapped candy, a golden key, a
// cauldron, and the bars of the head-up display. Every image is the same on every run.

#include <memory>
#include <string_view>

#include "engine/image.h"
#include "scenes/surface_images.h"

namespace Dreadmere {

// The opaque, tileable surfaces are in scenes/surface_images.h, shared with the level builders.
// Figures on a transparent background, meant for billboards and pickups.
engine::Image MakeSkeletonImage(int size = 128);
// The wrapper colour tells the three candy kinds apart.
engine::Image MakeCandyImage(int size = 64, engine::Color32 wrapper = {235, 60, 140, 255});
engine::Image MakeKeyImage(int size = 64);
engine::Image MakeCauldronImage(int size = 128);
// Head-up display bars: the filled bar, its frame and the low-health bar.
engine::Image MakeBarImage(engine::Color32 from, engine::Color32 to, int width = 256, int height = 32);

std::shared_ptr<engine::Texture> MakeTexture(std::string_view name, engine::Image image);

}  // namespace Dreadmere
