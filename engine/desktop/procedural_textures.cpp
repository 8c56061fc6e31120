#include "engine/desktop/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::desktop {
namespace {

// A fixed integer hash, so the grain of every surface is the same on every run and platform.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Noise in [0, 1).
float Grain(int x, int y, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) & 0xffff) / 65536.0f;
}

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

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
  for (int y = std::max(0, static_cast<int>(y0)); y < std::min(img.height, static_cast<int>(y1)); ++y)
    for (int x = std::max(0, static_cast<int>(x0)); x < std::min(img.width, static_cast<int>(x1)); ++x)
      img.SetPixel(x, y, c);
}

// A thick line segment (bones, the key's shaft).
void FillSegment(Image& img, float ax, float ay, float bx, float by, float radius, Color32 c) {
  const float vx = bx - ax, vy = by - ay, len2 = std::max(vx * vx + vy * vy, 1e-6f);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float px = x + 0.5f - ax, py = y + 0.5f - ay;
      const float t = std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f);
      const float dx = px - vx * t, dy = py - vy * t;
      if (dx * dx + dy * dy <= radius * radius) img.SetPixel(x, y, c);
    }
}

}  // namespace

Image MakeFloorImage(int size) {
  Image img(size, size);
  const int tile = std::max(4, size / 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int tx = x / tile, ty = y / tile;
      const bool joint = x % tile < 2 || y % tile < 2;
      const float tone = 0.8f + 0.25f * Grain(tx, ty, 11) + 0.15f * Grain(x, y, 12);
      const Color32 stone{92, 88, 82, 255};
      img.SetPixel(x, y, joint ? Color32{40, 38, 36, 255} : Shade(stone, tone));
    }
  return img;
}

Image MakeWallImage(int size) {
  Image img(size, size);
  const int rows = 8, brickH = std::max(2, size / rows), brickW = std::max(4, size / 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int row = y / brickH;
      const int shifted = x + (row % 2 ? brickW / 2 : 0);
      const int col = shifted / brickW;
      const bool mortar = y % brickH < 2 || shifted % brickW < 2;
      const float tone = 0.75f + 0.3f * Grain(col, row, 21) + 0.12f * Grain(x, y, 22);
      img.SetPixel(x, y, mortar ? Color32{70, 66, 60, 255} : Shade(Color32{128, 62, 44, 255}, tone));
    }
  return img;
}

Image MakeDoorImage(int size) {
  Image img(size, size);
  const int plank = std::max(4, size / 6);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int p = x / plank;
      const bool gap = x % plank == 0;
      const float grainLine = 0.85f + 0.15f * std::sin((y + 7.0f * p) * 0.35f + Grain(p, 0, 31) * 6.0f);
      const float tone = grainLine * (0.85f + 0.2f * Grain(p, 1, 32)) + 0.06f * Grain(x, y, 33);
      img.SetPixel(x, y, gap ? Color32{30, 18, 10, 255} : Shade(Color32{120, 78, 40, 255}, tone));
    }
  // Iron bands and a ring handle.
  const Color32 iron{50, 52, 58, 255};
  FillRect(img, 0, size * 0.18f, static_cast<float>(size), size * 0.26f, iron);
  FillRect(img, 0, size * 0.74f, static_cast<float>(size), size * 0.82f, iron);
  FillEllipse(img, size * 0.78f, size * 0.5f, size * 0.07f, size * 0.07f, Color32{180, 160, 90, 255});
  FillEllipse(img, size * 0.78f, size * 0.5f, size * 0.035f, size * 0.035f,
              Shade(Color32{120, 78, 40, 255}, 0.6f));
  return img;
}

Image MakeCeilingImage(int size) {
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      img.SetPixel(x, y, Shade(Color32{60, 58, 64, 255}, 0.8f + 0.3f * Grain(x / 4, y / 4, 41)));
  return img;
}

Image MakeSkeletonImage(int size) {
  Image img(size, size, Color32{0, 0, 0, 0});
  const float s = static_cast<float>(size);
  const Color32 bone{232, 226, 205, 255}, dark{20, 16, 14, 255};
  // Skull with dark eye sockets and teeth.
  FillEllipse(img, s * 0.5f, s * 0.15f, s * 0.12f, s * 0.12f, bone);
  // The jaw begins at 0.2, above the skull's lower edge at 0.27, so the two join without a gap.
  FillRect(img, s * 0.42f, s * 0.2f, s * 0.58f, s * 0.29f, bone);
  FillEllipse(img, s * 0.45f, s * 0.14f, s * 0.035f, s * 0.04f, dark);
  FillEllipse(img, s * 0.55f, s * 0.14f, s * 0.035f, s * 0.04f, dark);
  // Four dark strips, 0.01 wide and 0.03 apart, run from 0.44 to 0.54 across the jaw and must
  // follow it.
  for (int t = 0; t < 4; ++t)
    FillRect(img, s * (0.44f + 0.03f * t), s * 0.25f, s * (0.45f + 0.03f * t), s * 0.29f, dark);
  // Spine, ribs, pelvis.
  FillSegment(img, s * 0.5f, s * 0.29f, s * 0.5f, s * 0.62f, s * 0.018f, bone);
  // Each rib sits lower and is shorter than the one before: the first lies at 0.38 with half width
  // 0.13, the last at 0.545 with 0.085.
  for (int r = 0; r < 4; ++r) {
    const float y = s * (0.36f + 0.055f * r), w = s * (0.13f - 0.015f * r);
    FillSegment(img, s * 0.5f - w, y + s * 0.02f, s * 0.5f + w, y + s * 0.02f, s * 0.014f, bone);
  }
  FillEllipse(img, s * 0.5f, s * 0.64f, s * 0.09f, s * 0.04f, bone);
  // Arms and legs.
  FillSegment(img, s * 0.38f, s * 0.33f, s * 0.3f, s * 0.5f, s * 0.016f, bone);
  // The forearm starts where the upper arm ended, at 0.3 and 0.5, to keep the elbow closed. The
  // right limbs mirror the left around x = 0.5, so a change on one side needs its counterpart.
  FillSegment(img, s * 0.3f, s * 0.5f, s * 0.27f, s * 0.64f, s * 0.014f, bone);
  FillSegment(img, s * 0.62f, s * 0.33f, s * 0.7f, s * 0.5f, s * 0.016f, bone);
  FillSegment(img, s * 0.7f, s * 0.5f, s * 0.73f, s * 0.64f, s * 0.014f, bone);
  // The legs start inside the pelvis ellipse, which hides the joint.
  FillSegment(img, s * 0.44f, s * 0.66f, s * 0.41f, s * 0.82f, s * 0.018f, bone);
  FillSegment(img, s * 0.41f, s * 0.82f, s * 0.4f, s * 0.96f, s * 0.016f, bone);
  FillSegment(img, s * 0.56f, s * 0.66f, s * 0.59f, s * 0.82f, s * 0.018f, bone);
  FillSegment(img, s * 0.59f, s * 0.82f, s * 0.6f, s * 0.96f, s * 0.016f, bone);
  return img;
}

Image MakeCandyImage(int size, Color32 wrapper) {
  Image img(size, size, Color32{0, 0, 0, 0});
  const float s = static_cast<float>(size);
  // Twisted wrapper ends, then the sweet with white stripes.
  for (int side = -1; side <= 1; side += 2)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Multiplying by side mirrors the test, so one formula serves both ends. The half pixel
        // measures from pixel centres.
        const float dx = (x + 0.5f - s * 0.5f) * side, dy = std::abs(y + 0.5f - s * 0.5f);
        // A wedge that widens outwards, from a half height of 0.03 at distance 0.2 to about 0.2 at
        // 0.48. It starts within the sweet's radius of 0.24, so the ellipse drawn next covers its
        // narrow end.
        if (dx > s * 0.2f && dx < s * 0.48f && dy < (dx - s * 0.15f) * 0.6f)
          img.SetPixel(x, y, Shade(wrapper, 0.85f));
      }
  FillEllipse(img, s * 0.5f, s * 0.5f, s * 0.24f, s * 0.2f, wrapper);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - s * 0.5f) / (s * 0.24f), dy = (y + 0.5f - s * 0.5f) / (s * 0.2f);
      // Scaled by the radii, the sweet is a unit circle, which keeps the stripes inside it. Equal
      // x + y gives diagonal bands: at size 100 each is about 8 wide, white and wrapper colour by
      // turns.
      if (dx * dx + dy * dy <= 1.0f && static_cast<int>((x + y) / (s * 0.08f)) % 2 == 0)
        img.SetPixel(x, y, Color32{255, 240, 245, 255});
    }
  return img;
}

Image MakeKeyImage(int size) {
  Image img(size, size, Color32{0, 0, 0, 0});
  const float s = static_cast<float>(size);
  const Color32 gold{240, 196, 40, 255};
  FillEllipse(img, s * 0.25f, s * 0.5f, s * 0.18f, s * 0.18f, gold);
  FillEllipse(img, s * 0.25f, s * 0.5f, s * 0.08f, s * 0.08f, Color32{0, 0, 0, 0});
  // The shaft starts at 0.4, between the hole's edge at 0.33 and the bow's outer edge at 0.43, so
  // it joins the bow.
  FillSegment(img, s * 0.4f, s * 0.5f, s * 0.92f, s * 0.5f, s * 0.05f, gold);
  // Both teeth begin on the shaft's centre line at 0.5 and reach down to different depths.
  FillRect(img, s * 0.72f, s * 0.5f, s * 0.78f, s * 0.68f, gold);
  FillRect(img, s * 0.84f, s * 0.5f, s * 0.9f, s * 0.72f, gold);
  // A highlight so the key reads as metal.
  FillSegment(img, s * 0.45f, s * 0.47f, s * 0.88f, s * 0.47f, s * 0.012f, Color32{255, 240, 170, 255});
  return img;
}

Image MakeCauldronImage(int size) {
  Image img(size, size, Color32{0, 0, 0, 0});
  const float s = static_cast<float>(size);
  const Color32 iron{36, 36, 40, 255};
  // The legs come first so that the belly covers their upper ends.
  FillSegment(img, s * 0.3f, s * 0.8f, s * 0.22f, s * 0.96f, s * 0.03f, iron);
  FillSegment(img, s * 0.7f, s * 0.8f, s * 0.78f, s * 0.96f, s * 0.03f, iron);
  FillEllipse(img, s * 0.5f, s * 0.62f, s * 0.36f, s * 0.28f, iron);
  FillEllipse(img, s * 0.5f, s * 0.4f, s * 0.38f, s * 0.08f, Shade(iron, 1.4f));
  // The brew is smaller than the rim ellipse beneath it, which leaves a band of the rim showing
  // all round.
  FillEllipse(img, s * 0.5f, s * 0.4f, s * 0.32f, s * 0.055f, Color32{70, 220, 60, 255});
  // Bubbles rising from the brew.
  FillEllipse(img, s * 0.42f, s * 0.3f, s * 0.04f, s * 0.04f, Color32{120, 240, 100, 230});
  // Higher bubbles are smaller and fainter, with alpha falling from 230 to 200 to 170.
  FillEllipse(img, s * 0.58f, s * 0.22f, s * 0.03f, s * 0.03f, Color32{120, 240, 100, 200});
  FillEllipse(img, s * 0.5f, s * 0.12f, s * 0.02f, s * 0.02f, Color32{120, 240, 100, 170});
  return img;
}

Image MakeBarImage(Color32 from, Color32 to, int width, int height) {
  // Sizes below 1 become 1, so there is at least one pixel to colour.
  Image img(std::max(1, width), std::max(1, height));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Dividing by width - 1 lets the last column reach the second colour exactly: with width 5,
      // x = 2 gives 0.5 and x = 4 gives 1. A single column would divide by zero and takes the
      // first colour instead.
      const float t = img.width > 1 ? static_cast<float>(x) / (img.width - 1) : 0.0f;
      // The factor falls from 1.15 in the top row towards 0.85; with height 10 the last row gets
      // 0.88.
      const float gloss = 1.15f - 0.3f * static_cast<float>(y) / img.height;
      img.SetPixel(x, y, Shade(Mix(from, to, t), gloss));
    }
  return img;
}

std::shared_ptr<Texture> MakeTexture(std::string_view name, Image image) {
  auto t = std::make_shared<Texture>();
  // The texture owns a copy of the name, so the caller's characters need not outlive this call.
  t->name = std::string(name);
  t->image = std::move(image);
  return t;
}

}  // namespace engine::desktop
