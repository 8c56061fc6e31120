#include "generation/maze_components.h"

#include <algorithm>
#include <utility>

namespace DungeonGenerator {

std::uint32_t MazeComponents::NewLabel() {
  const auto label = static_cast<std::uint32_t>(parent_.size());
  parent_.push_back(label);
  return label;
}

std::uint32_t MazeComponents::Find(std::uint32_t label) {
  std::uint32_t root = label;
  while (parent_[root] != root) root = parent_[root];
  while (parent_[label] != root) label = std::exchange(parent_[label], root);
  return root;
}

void MazeComponents::Unite(std::uint32_t a, std::uint32_t b) {
  a = Find(a);
  b = Find(b);
  if (a != b) parent_[b] = a;
}

void MazeComponents::Neighbours(std::size_t f, std::vector<std::uint32_t>& out) const {
  const CellLocation at = LocationOf(f);
  const std::size_t cell = map_->cells.IndexOf(at.x, at.y);
  const CellConnections& links = map_->cells.links();
  const std::size_t count = links.Size(cell);
  for (std::size_t k = 0; k < count; ++k)
    out.push_back(static_cast<std::uint32_t>(FloorIndex(links.AtFrom(cell, at, k))));
}

bool MazeComponents::Track(const VirtualMap& map) {
  map_ = &map;
  floorsUp_ = map.ActualHeight();
  const std::int32_t across = map.ActualWidth();
  if (map.width != 2 * across + 1 || map.height != 2 * floorsUp_ + 1) {
    map_ = nullptr;
    return false;
  }
  const std::size_t count = static_cast<std::size_t>(across) * static_cast<std::size_t>(floorsUp_);
  // Every list must join floor positions of the grid only, so that a walk never leaves them.
  const CellConnections& links = map.cells.links();
  for (std::size_t f = 0; f < count; ++f) {
    const CellLocation at = LocationOf(f);
    if (!map.cells.Filled(at.x, at.y)) {
      map_ = nullptr;
      return false;
    }
    const std::size_t cell = map.cells.IndexOf(at.x, at.y);
    for (std::size_t k = 0; k < links.Size(cell); ++k) {
      const CellLocation n = links.AtFrom(cell, at, k);
      if (!IsFloor(n) || !map.cells.Filled(n.x, n.y)) {
        map_ = nullptr;
        return false;
      }
    }
  }
  parent_.clear();
  constexpr std::uint32_t kUnlabelled = 0xFFFFFFFFu;
  label_.assign(count, kUnlabelled);
  mark_.assign(count, 0);
  walkOf_.assign(count, 0);
  currentMark_ = 0;
  std::vector<std::uint32_t> pending;
  std::vector<std::uint32_t> next;
  for (std::size_t f = 0; f < count; ++f) {
    if (label_[f] != kUnlabelled) continue;
    const std::uint32_t label = NewLabel();
    label_[f] = label;
    pending.assign(1, static_cast<std::uint32_t>(f));
    while (!pending.empty()) {
      const std::uint32_t at = pending.back();
      pending.pop_back();
      next.clear();
      Neighbours(at, next);
      for (std::uint32_t n : next) {
        if (label_[n] != kUnlabelled) continue;
        label_[n] = label;
        pending.push_back(n);
      }
    }
  }
  return true;
}

void MazeComponents::Join(CellLocation a, CellLocation b) {
  if (map_ == nullptr || !IsFloor(a) || !IsFloor(b)) return;
  Unite(label_[FloorIndex(a)], label_[FloorIndex(b)]);
}

void MazeComponents::Recut(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  if (map_ == nullptr) return;
  if (++currentMark_ == 0) {
    std::fill(mark_.begin(), mark_.end(), 0);
    currentMark_ = 1;
  }
  struct Walk {
    std::vector<std::uint32_t> reached;
    std::size_t head = 0;
  };
  std::vector<Walk> walks;
  // Walks that met are one group: a union-find over the walks, with the number of walks of each
  // group that still have positions to step from.
  std::vector<std::uint32_t> group;
  std::vector<std::uint32_t> going;
  std::vector<std::uint32_t> oldLabels;
  auto groupOf = [&group](std::uint32_t w) {
    std::uint32_t root = w;
    while (group[root] != root) root = group[root];
    while (group[w] != root) w = std::exchange(group[w], root);
    return root;
  };

  const std::int32_t i0 = std::max(0, x0 / 2);
  const std::int32_t j0 = std::max(0, y0 / 2);
  const std::int32_t i1 = std::min(map_->ActualWidth() - 1, (x1 - 1) / 2);
  const std::int32_t j1 = std::min(floorsUp_ - 1, (y1 - 1) / 2);
  for (std::int32_t i = i0; i <= i1; ++i) {
    for (std::int32_t j = j0; j <= j1; ++j) {
      const std::size_t f =
          static_cast<std::size_t>(i) * static_cast<std::size_t>(floorsUp_) + static_cast<std::size_t>(j);
      oldLabels.push_back(Find(label_[f]));
      if (mark_[f] == currentMark_) continue;
      const auto w = static_cast<std::uint32_t>(walks.size());
      mark_[f] = currentMark_;
      walkOf_[f] = w;
      walks.push_back(Walk{{static_cast<std::uint32_t>(f)}, 0});
      group.push_back(w);
      going.push_back(1);
    }
  }
  std::size_t groupsGoing = walks.size();
  std::vector<std::uint32_t> active(walks.size());
  for (std::uint32_t w = 0; w < active.size(); ++w) active[w] = w;
  std::vector<std::uint32_t> next;
  while (groupsGoing > 1) {
    std::size_t kept = 0;
    for (std::size_t a = 0; a < active.size() && groupsGoing > 1; ++a) {
      const std::uint32_t w = active[a];
      Walk& walk = walks[w];
      const std::uint32_t at = walk.reached[walk.head++];
      next.clear();
      Neighbours(at, next);
      for (std::uint32_t n : next) {
        if (mark_[n] == currentMark_) {
          const std::uint32_t mine = groupOf(w);
          const std::uint32_t theirs = groupOf(walkOf_[n]);
          if (mine == theirs) continue;
          if (going[mine] > 0 && going[theirs] > 0) --groupsGoing;
          group[theirs] = mine;
          going[mine] += going[theirs];
          continue;
        }
        mark_[n] = currentMark_;
        walkOf_[n] = w;
        walks[w].reached.push_back(n);
      }
      if (walks[w].head == walks[w].reached.size()) {
        const std::uint32_t root = groupOf(w);
        if (--going[root] == 0) --groupsGoing;
      } else {
        active[kept++] = w;
      }
    }
    if (groupsGoing > 1) active.resize(kept);
  }

  // A finished group is a whole part: it gets a label of its own. The group still going holds
  // every other position of the old parts, which keep their labels, merged into its new one.
  std::vector<std::uint32_t> labelOfGroup(walks.size(), 0xFFFFFFFFu);
  for (std::uint32_t w = 0; w < walks.size(); ++w) {
    const std::uint32_t root = groupOf(w);
    if (labelOfGroup[root] == 0xFFFFFFFFu) {
      labelOfGroup[root] = NewLabel();
      if (going[root] > 0) {
        for (std::uint32_t old : oldLabels) Unite(labelOfGroup[root], old);
      }
    }
    for (std::uint32_t f : walks[w].reached) label_[f] = labelOfGroup[root];
  }
}

bool MazeComponents::Reaches(CellLocation from, CellLocation e) {
  if (map_ == nullptr || map_->LocationIsOutsideBounds(from) || map_->LocationIsOutsideBounds(e))
    return false;
  if (from == e) {
    if (!map_->cells.Filled(from.x, from.y)) return false;
    return map_->cells.links().Size(map_->cells.IndexOf(from.x, from.y)) > 0;
  }
  if (!IsFloor(from) || !IsFloor(e)) return false;
  return Find(label_[FloorIndex(from)]) == Find(label_[FloorIndex(e)]);
}

}  // namespace DungeonGenerator
