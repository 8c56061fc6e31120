/*
 * Paints the clipped rectangle of each room into a byte table once, so that a later Covers call is
 * a single lookup. Cells are laid out as x * height + y, which makes the y range of one x a
 * contiguous run. A position has to pass InGrid before Covers may read the table.
 */
#include "model/room_coverage.h"

#include <algorithm>

namespace DungeonGenerator {

RoomCoverage::RoomCoverage(std::int32_t gridWidth, std::int32_t gridHeight,
                           const std::vector<std::shared_ptr<VirtualRoom>>& rooms)
    : gridWidth_(std::max(0, gridWidth)), gridHeight_(std::max(0, gridHeight)) {
  covered_.assign(static_cast<std::size_t>(gridWidth_) * static_cast<std::size_t>(gridHeight_), 0);
  for (const auto& room : rooms) {
    if (!room) continue;
    // The inclusive ranges of VirtualRoom::IsInRoom, in 64 bits so that no extent overflows,
    // clipped to the grid.
    const std::int64_t x0 = room->leftCorner.x;
    const std::int64_t y0 = room->leftCorner.y;
    // The last column is included: x0 = 1 with Width 3 gives 1 + 6 - 2 = 5, so x runs from 1 to 5.
    const std::int64_t x1 = x0 + 2 * static_cast<std::int64_t>(room->Width) - 2;
    const std::int64_t y1 = y0 + 2 * static_cast<std::int64_t>(room->Height) - 2;
    const std::int64_t fromX = std::max<std::int64_t>(x0, 0);
    const std::int64_t toX = std::min<std::int64_t>(x1, gridWidth_ - 1);
    const std::int64_t fromY = std::max<std::int64_t>(y0, 0);
    const std::int64_t toY = std::min<std::int64_t>(y1, gridHeight_ - 1);
    // An empty y range would hand std::fill an end before its start; an empty x range simply skips
    // the loop.
    if (fromY > toY) continue;
    for (std::int64_t x = fromX; x <= toX; ++x) {
      const std::size_t column = Index(static_cast<std::int32_t>(x), 0);
      std::fill(covered_.begin() + static_cast<std::ptrdiff_t>(column + static_cast<std::size_t>(fromY)),
                covered_.begin() + static_cast<std::ptrdiff_t>(column + static_cast<std::size_t>(toY) + 1),
                std::uint8_t{1});
    }
  }
}

}  // namespace DungeonGenerator
