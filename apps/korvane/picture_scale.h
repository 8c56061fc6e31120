#pragma once

// How many pixels a grid cell of the PNG pictures gets: by default enough for a storey to be
// about 1,000 pixels wide; --scale N asks for N, refused only where the picture would be larger
// than any screen or printer needs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/virtual_map.h"

namespace korvane_tool {

inline constexpr int kLargestScale = 64;
// A picture of more pixels is refused: 256 Mi pixels are 1 GiB in memory before encoding.
inline constexpr std::int64_t kLargestPicturePixels = std::int64_t{1} << 28;

// Pixels per cell that make the widest storey about 1,000 pixels wide (at least 1), smaller where
// the whole row of storeys would pass a quarter of kLargestPicturePixels.
int DefaultPixelsPerCell(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys);

// The picture's size in pixels at pixelsPerCell, without its frame.
std::int64_t PicturePixelsAt(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                             int pixelsPerCell);

// requested, or the default when there is none; a std::invalid_argument naming --scale when the
// picture would pass kLargestPicturePixels.
int PixelsPerCellOf(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                    std::optional<int> requested);

}  // namespace korvane_tool
