#pragma once

// Plain drawing on CPU images for the textures our own code makes: a fixed hash for grain,
// colour shading and mixing, and filled shapes clipped to the image.

#include <cstdint>

#include "engine/image.h"

namespace engine::drawing {

// A fixed integer hash, so the grain of every surface is the same on every run and platform.
std::uint32_t Hash(int x, int y, std::uint32_t seed);
// Noise in [0, 1).
float Grain(int x, int y, std::uint32_t seed);

Color32 Shade(Color32 c, float factor);  // alpha kept
Color32 Mix(Color32 a, Color32 b, float t);

void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Color32 c);
void FillRect(Image& img, float x0, float y0, float x1, float y1, Color32 c);
// A thick line segment (bones, a key's shaft).
void FillSegment(Image& img, float ax, float ay, float bx, float by, float radius, Color32 c);

}  // namespace engine::drawing
