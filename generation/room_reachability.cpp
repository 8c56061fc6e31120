#include "generation/room_reachability.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "generation/room_cell_access.h"

namespace DungeonGenerator {

bool RoomReachability::InGrid(CellLocation l) const {
  return l.x >= 0 && l.y >= 0 && l.x < width_ && l.y < height_;
}

std::size_t RoomReachability::IndexOf(CellLocation l) const {
  return static_cast<std::size_t>(l.x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(l.y);
}

std::size_t RoomReachability::Find(std::size_t i) {
  std::size_t root = i;
  while (parent_[root] != root) root = parent_[root];
  while (parent_[i] != root) i = std::exchange(parent_[i], root);
  return root;
}

void RoomReachability::Unite(std::size_t a, std::size_t b) {
  a = Find(a);
  b = Find(b);
  if (a == b) return;
  if (partSize_[a] < partSize_[b]) std::swap(a, b);
  parent_[b] = a;
  partSize_[a] += partSize_[b];
}

void RoomReachability::Compute(const VirtualMap& map) {
  width_ = std::max(map.width, 0);
  height_ = std::max(map.height, 0);
  const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  parent_.resize(size);
  std::iota(parent_.begin(), parent_.end(), std::size_t{0});
  partSize_.assign(size, 1);
  connected_.assign(size, false);
  for (std::int32_t x = 0; x < width_; ++x) {
    for (std::int32_t y = 0; y < height_; ++y) {
      const VirtualCell* cell = map.GetCell(x, y);
      if (cell == nullptr || cell->connectedCells->empty()) continue;
      const CellLocation l(x, y);
      connected_[IndexOf(l)] = true;
      // A listed position outside the grid cannot be read, here as in the path search.
      for (CellLocation n : *cell->connectedCells) Unite(IndexOf(l), IndexOf(RoomCellAt(map, n).location));
    }
  }
}

void RoomReachability::Join(CellLocation a, CellLocation b) {
  if (!InGrid(a) || !InGrid(b)) return;
  connected_[IndexOf(a)] = true;
  connected_[IndexOf(b)] = true;
  Unite(IndexOf(a), IndexOf(b));
}

bool RoomReachability::Reaches(CellLocation from, CellLocation e) {
  if (!InGrid(from) || !InGrid(e)) return false;
  if (from == e) return connected_[IndexOf(from)];
  return Find(IndexOf(from)) == Find(IndexOf(e));
}

}  // namespace DungeonGenerator
