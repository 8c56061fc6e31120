#pragma once

// An ordered list of grid positions with a constant-time membership index kept beside it.
//
// The map's position lists (floor positions, visited positions, room positions, ...) keep their
// insertion order because every random pick and every walk depends on it, while the generators
// ask "is this position listed?" over and over. Every mutation goes through this class, so the
// index can never drift from the list.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/cell_location.h"

namespace DungeonGenerator {

class LocationList {
 public:
  using const_iterator = std::vector<CellLocation>::const_iterator;

  // Index in a hash table only (lists that are not tied to one grid, such as a room's cells).
  LocationList() = default;
  // Dense index for the positions of a grid of that size; others fall back to the hash table.
  LocationList(std::int32_t gridWidth, std::int32_t gridHeight);

  void Add(CellLocation l) {
    items_.push_back(l);
    if (!indexed_) return;
    // The common case inline: a position of the grid listed fewer than 255 times.
    if (InDenseArea(l) && !dense_.empty()) {
      std::uint8_t& slot = dense_[DenseIndex(l)];
      if (slot < 254) {
        if (slot > 0) ++duplicateEntries_;
        ++slot;
        return;
      }
    }
    IndexAdded(l);
  }
  // Removes the first occurrence of l; false when l is not listed.
  bool RemoveFirst(CellLocation l);
  void RemoveAt(std::size_t index);
  void Clear();
  // Room for that many entries in all, so a reset appends without regrowing.
  void Reserve(std::size_t count) { items_.reserve(count); }

  bool Contains(CellLocation l) const { return CountOf(l) > 0; }
  // How many times l is listed.
  std::int32_t CountOf(CellLocation l) const;
  // True when some position is listed more than once.
  bool HasDuplicates() const {
    EnsureIndex();
    return duplicateEntries_ > 0;
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // Checked access: OutOfRangeError past the end.
  CellLocation operator[](std::size_t index) const;
  const std::vector<CellLocation>& Items() const { return items_; }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  struct LocationHash {
    std::size_t operator()(const CellLocation& l) const noexcept;
  };

  bool InDenseArea(CellLocation l) const {
    return l.x >= 0 && l.y >= 0 && l.x < gridWidth_ && l.y < gridHeight_;
  }
  std::size_t DenseIndex(CellLocation l) const {
    return static_cast<std::size_t>(l.x) * static_cast<std::size_t>(gridHeight_) +
           static_cast<std::size_t>(l.y);
  }
  // Index bookkeeping of an appended l, the general case.
  void IndexAdded(CellLocation l);
  void Increment(CellLocation l) const;
  void Decrement(CellLocation l) const;
  // The membership index is built on the first question and kept up to date from then on, so a
  // list that is only appended to and walked (the reset lists) never pays for it.
  void EnsureIndex() const;

  std::vector<CellLocation> items_;
  std::int32_t gridWidth_ = 0;
  std::int32_t gridHeight_ = 0;
  // Per-position counts of the grid, allocated on first use; a count that would pass 255 keeps
  // its excess in sparse_.
  mutable bool indexed_ = false;
  mutable std::vector<std::uint8_t> dense_;
  mutable std::unordered_map<CellLocation, std::int32_t, LocationHash> sparse_;
  mutable std::size_t duplicateEntries_ = 0;
};

}  // namespace DungeonGenerator
