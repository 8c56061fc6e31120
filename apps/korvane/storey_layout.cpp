/*
 * Lays storeys out in a row and paints them cell by cell. Both functions add up the width in the
 * same way, so a square size from LargestSquareWithin fits what PaintStoreyCells draws.
 */
#include "apps/korvane/storey_layout.h"

#include <algorithm>
#include <cstdint>

#include "apps/korvane/storey_picture.h"

namespace korvane_tool {

using DungeonGenerator::CellLocation;
using DungeonGenerator::VirtualMap;

engine::Image PaintStoreyCells(const std::vector<std::shared_ptr<VirtualMap>>& storeys, int pixelsPerCell,
                               StoreyCellColor colorOf) {
  const int s = std::max(1, pixelsPerCell);
  int cellsAcross = 0;
  int cellsUp = 1;
  for (const auto& map : storeys) {
    // The gap cell is added before every storey but the first: widths 17 and 17 give 17 + 18 = 35.
    cellsAcross += map->Width() + (cellsAcross > 0 ? 1 : 0);
    cellsUp = std::max(cellsUp, map->Height());
  }
  engine::Image image(std::max(1, cellsAcross) * s, cellsUp * s, storey_colors::kBackground);
  int originX = 0;
  for (const auto& map : storeys) {
    for (std::int32_t x = 0; x < map->Width(); ++x) {
      for (std::int32_t y = 0; y < map->Height(); ++y) {
        const engine::Color32 color = colorOf(*map, CellLocation(x, y));
        // Row 0 of the image is the top, and North (+y) is up.
        const int top = (cellsUp - 1 - y) * s;
        const int left = (originX + x) * s;
        for (int py = 0; py < s; ++py)
          for (int px = 0; px < s; ++px) image.SetPixel(left + px, top + py, color);
      }
    }
    // Skips this storey and its gap. Row y = 0 is at the bottom for all storeys, so a lower one
    // leaves background above it.
    originX += map->Width() + 1;
  }
  return image;
}

int LargestSquareWithin(const std::vector<std::shared_ptr<VirtualMap>>& storeys, int maxSide, int largest) {
  std::int64_t width = 0;
  std::int64_t height = 1;
  for (const auto& map : storeys) {
    width += map->Width() + (width > 0 ? 1 : 0);
    height = std::max<std::int64_t>(height, map->Height());
  }
  const std::int64_t longest = std::max<std::int64_t>(std::max<std::int64_t>(width, height), 1);
  // Rounds down: 4096 / 600 gives 6. A layout longer than maxSide gives 0, which is raised to 1.
  return static_cast<int>(std::clamp<std::int64_t>(maxSide / longest, 1, largest));
}

}  // namespace korvane_tool
