/*
 * Labels connected parts on demand and answers questions by comparing labels. PartOf floods out
 * from a position over the map's links and stamps what it meets; Find and Unite keep the labels as
 * a forest in parent_, so joined parts share a root. Until Compute has run, Join does nothing and
 * Reaches answers false.
 */
#include "generation/room_reachability.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "generation/room_cell_access.h"

namespace DungeonGenerator {

bool RoomReachability::InGrid(CellLocation l) const {
  return l.x >= 0 && l.y >= 0 && l.x < width_ && l.y < height_;
}

std::size_t RoomReachability::IndexOf(CellLocation l) const {
  return static_cast<std::size_t>(l.x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(l.y);
}

std::uint32_t RoomReachability::Find(std::uint32_t part) {
  // The second loop hangs each label it passes directly under the root: with 3 under 2 under 1,
  // both 3 and 2 end up under 1.
  std::uint32_t root = part;
  while (parent_[root] != root) root = parent_[root];
  while (parent_[part] != root) part = std::exchange(parent_[part], root);
  return root;
}

void RoomReachability::Unite(std::uint32_t a, std::uint32_t b) {
  a = Find(a);
  b = Find(b);
  if (a == b) return;
  if (partSize_[a] < partSize_[b]) std::swap(a, b);
  parent_[b] = a;
  partSize_[a] += partSize_[b];
}

void RoomReachability::Compute(const VirtualMap& map) {
  map_ = &map;
  const std::int32_t width = std::max(map.width, 0);
  const std::int32_t height = std::max(map.height, 0);
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (width != width_ || height != height_ || stamp_.size() != size ||
      currentStamp_ == std::numeric_limits<std::uint32_t>::max()) {
    width_ = width;
    height_ = height;
    stamp_.assign(size, 0);
    part_.assign(size, 0);
    // Stamp 0 marks a position not yet walked, as the increment below makes the first live stamp
    // 1. A counter at its maximum also resets here, since wrapping could revive old stamps.
    currentStamp_ = 0;
  }
  ++currentStamp_;
  parent_.clear();
  partSize_.clear();
}

std::uint32_t RoomReachability::PartOf(CellLocation l) {
  const std::size_t index = IndexOf(l);
  if (stamp_[index] == currentStamp_) return part_[index];

  const auto part = static_cast<std::uint32_t>(parent_.size());
  parent_.push_back(part);
  partSize_.push_back(1);
  stamp_[index] = currentStamp_;
  part_[index] = part;
  pending_.clear();
  pending_.push_back(l);
  while (!pending_.empty()) {
    const CellLocation at = pending_.back();
    pending_.pop_back();
    const std::size_t cell = RequireRoomCell(*map_, at);
    const CellConnections& links = map_->cells.links();
    for (std::size_t k = 0; k < links.Size(cell); ++k) {
      const CellLocation n = links.AtFrom(cell, at, k);
      // Reading a listed position outside the grid fails here as it does in the path search.
      RequireRoomCell(*map_, n);
      const std::size_t next = IndexOf(n);
      if (stamp_[next] == currentStamp_) {
        // Walked earlier, before a door joined it to this part.
        Unite(part, part_[next]);
        continue;
      }
      stamp_[next] = currentStamp_;
      part_[next] = part;
      // A Unite during this walk may have put part under another root, and sizes are kept at the
      // root.
      ++partSize_[Find(part)];
      pending_.push_back(n);
    }
  }
  return part;
}

void RoomReachability::Join(CellLocation a, CellLocation b) {
  if (map_ == nullptr || !InGrid(a) || !InGrid(b)) return;
  // Walking one end may already cross the new connection to the other; Unite then finds one root
  // and changes nothing.
  Unite(PartOf(a), PartOf(b));
}

bool RoomReachability::Reaches(CellLocation from, CellLocation e) {
  if (map_ == nullptr || !InGrid(from) || !InGrid(e)) return false;
  // A position trivially shares its own part, so the answer has to come from its links.
  if (from == e) return !RoomCellAt(*map_, from).connectedCells->empty();
  return Find(PartOf(from)) == Find(PartOf(e));
}

}  // namespace DungeonGenerator
