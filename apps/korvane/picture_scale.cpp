#include "apps/korvane/picture_scale.h"

#include <algorithm>
#include <stdexcept>

namespace korvane_tool {

using DungeonGenerator::VirtualMap;

std::int64_t PicturePixelsAt(const std::vector<std::shared_ptr<VirtualMap>>& storeys, int pixelsPerCell) {
  std::int64_t across = 0;
  std::int64_t up = 1;
  for (const auto& map : storeys) {
    across += map->Width() + (across > 0 ? 1 : 0);
    up = std::max<std::int64_t>(up, map->Height());
  }
  const std::int64_t s = std::max(1, pixelsPerCell);
  return std::max<std::int64_t>(across, 1) * s * up * s;
}

int DefaultPixelsPerCell(const std::vector<std::shared_ptr<VirtualMap>>& storeys) {
  std::int32_t widest = 1;
  for (const auto& map : storeys) widest = std::max(widest, map->Width());
  int s = std::clamp(1000 / widest, 1, kLargestScale);
  while (s > 1 && PicturePixelsAt(storeys, s) > kLargestPicturePixels / 4) --s;
  return s;
}

int PixelsPerCellOf(const std::vector<std::shared_ptr<VirtualMap>>& storeys, std::optional<int> requested) {
  if (!requested) return DefaultPixelsPerCell(storeys);
  const std::int64_t pixels = PicturePixelsAt(storeys, *requested);
  if (pixels > kLargestPicturePixels)
    throw std::invalid_argument("--scale " + std::to_string(*requested) + " would make a picture of " +
                                std::to_string(pixels) + " pixels, more than the " +
                                std::to_string(kLargestPicturePixels) +
                                " a picture may have; give a smaller --scale or leave it out");
  return *requested;
}

}  // namespace korvane_tool
