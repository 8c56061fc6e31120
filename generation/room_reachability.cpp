#include "generation/room_reachability.h"

#include <algorithm>

#include "generation/room_cell_access.h"

namespace DungeonGenerator {

bool RoomReachability::InGrid(CellLocation l) const {
  return l.x >= 0 && l.y >= 0 && l.x < width_ && l.y < height_;
}

std::size_t RoomReachability::IndexOf(CellLocation l) const {
  return static_cast<std::size_t>(l.x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(l.y);
}

void RoomReachability::Compute(const VirtualMap& map, CellLocation from) {
  const std::size_t size =
      static_cast<std::size_t>(std::max(map.width, 0)) * static_cast<std::size_t>(std::max(map.height, 0));
  if (map.width != width_ || map.height != height_ || entered_.size() != size || stamp_ == UINT32_MAX) {
    width_ = map.width;
    height_ = map.height;
    entered_.assign(size, 0);
    listed_.assign(size, 0);
    stamp_ = 0;
  }
  ++stamp_;

  // Reading a cell outside the grid fails here as it does in the path search.
  pending_.clear();
  pending_.push_back(from);
  RoomCellAt(map, from);
  while (!pending_.empty()) {
    const CellLocation l = pending_.back();
    pending_.pop_back();
    if (entered_[IndexOf(l)] == stamp_) continue;
    entered_[IndexOf(l)] = stamp_;
    for (CellLocation n : *RoomCellAt(map, l).connectedCells) {
      RoomCellAt(map, n);
      listed_[IndexOf(n)] = stamp_;
      if (entered_[IndexOf(n)] != stamp_) pending_.push_back(n);
    }
  }
}

bool RoomReachability::Reaches(CellLocation e) const { return InGrid(e) && listed_[IndexOf(e)] == stamp_; }

}  // namespace DungeonGenerator
