#include "scenes/surface_images.h"

#include <algorithm>
#include <cmath>

#include "engine/image_drawing.h"

namespace Dreadmere {

using engine::Color32;
using engine::Image;
namespace drawing = engine::drawing;

using drawing::FillEllipse;
using drawing::FillRect;
using drawing::Grain;
using drawing::Shade;

Image MakeFloorImage(int size) {
  size = std::max(1, size);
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
  size = std::max(1, size);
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
  size = std::max(1, size);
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
  size = std::max(1, size);
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      img.SetPixel(x, y, Shade(Color32{60, 58, 64, 255}, 0.8f + 0.3f * Grain(x / 4, y / 4, 41)));
  return img;
}

}  // namespace Dreadmere
