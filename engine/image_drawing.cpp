/*
 * Makes repeatable noise, blends colours and fills shapes by testing pixels against a formula. The
 * ellipse and the segment visit the whole image and test pixel centres, hence the 0.5 offsets; the
 * rectangle clips its loop bounds instead.
 */
#include "engine/image_drawing.h"

#include <algorithm>

namespace engine::drawing {
namespace {

// Clamping comes first because converting an out-of-range float to uint8_t is undefined; fractions
// are cut off, so 127.9 gives 127.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

}  // namespace

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float Grain(int x, int y, std::uint32_t seed) {
  // The low 16 bits reach at most 65535, so the result stays below 1.
  return static_cast<float>(Hash(x, y, seed) & 0xffff) / 65536.0f;
}

Color32 Shade(Color32 c, float factor) {
  return {Channel(c.r * factor), Channel(c.g * factor), Channel(c.b * factor), c.a};
}

Color32 Mix(Color32 a, Color32 b, float t) {
  return {Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t), Channel(a.b + (b.b - a.b) * t),
          Channel(a.a + (b.a - a.a) * t)};
}

void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Color32 c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) img.SetPixel(x, y, c);
    }
}

void FillRect(Image& img, float x0, float y0, float x1, float y1, Color32 c) {
  // Bounds are truncated and the far edge is excluded: x0 = 2 and x1 = 5 fill columns 2, 3 and 4.
  for (int y = std::max(0, static_cast<int>(y0)); y < std::min(img.height, static_cast<int>(y1)); ++y)
    for (int x = std::max(0, static_cast<int>(x0)); x < std::min(img.width, static_cast<int>(x1)); ++x)
      img.SetPixel(x, y, c);
}

void FillSegment(Image& img, float ax, float ay, float bx, float by, float radius, Color32 c) {
  // The lower limit avoids dividing by zero when both ends coincide, which then draws a disc.
  const float vx = bx - ax, vy = by - ay, len2 = std::max(vx * vx + vy * vy, 1e-6f);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float px = x + 0.5f - ax, py = y + 0.5f - ay;
      // t is the nearest point along the segment, 0 at a and 1 at b; clamping it gives round ends.
      const float t = std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f);
      const float dx = px - vx * t, dy = py - vy * t;
      if (dx * dx + dy * dy <= radius * radius) img.SetPixel(x, y, c);
    }
}

}  // namespace engine::drawing
