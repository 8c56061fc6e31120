#pragma once

// An ordered list of grid positions with a constant-time membership index kept beside it.
//
// The map's position lists (floor positions, visited positions, room positions, ...) keep their
// insertion order because every random pick and every walk depends on it, while the generators
// ask "is this position listed?" over and over. Every mutation goes through this class, so the
// index can never drift from the list.
//
// A list tied to a grid stores each entry as the grid's 4-byte index (x * height + y), half the
// memory of a location; it falls back to whole locations from the first entry outside the grid
// until the next Clear, so any position can still be listed, in its order.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "model/cell_location.h"
#include "model/large_array_allocator.h"

namespace DungeonGenerator {

class LocationList {
 public:
  // Walks the entries in order, handing out locations by value.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = CellLocation;
    using difference_type = std::ptrdiff_t;
    using reference = CellLocation;
    using pointer = void;

    const_iterator() = default;
    const_iterator(const LocationList* list, std::size_t index) : list_(list), index_(index) {}
    CellLocation operator*() const { return list_->At(index_); }
    CellLocation operator[](difference_type n) const {
      return list_->At(static_cast<std::size_t>(static_cast<difference_type>(index_) + n));
    }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++index_;
      return old;
    }
    const_iterator& operator--() {
      --index_;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator old = *this;
      --index_;
      return old;
    }
    const_iterator& operator+=(difference_type n) {
      index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.index_ <=> b.index_;
    }

   private:
    const LocationList* list_ = nullptr;
    std::size_t index_ = 0;
  };

  // Index in a hash table only (lists that are not tied to one grid, such as a room's cells).
  LocationList() = default;
  // Dense index for the positions of a grid of that size; others fall back to the hash table.
  LocationList(std::int32_t gridWidth, std::int32_t gridHeight);

  void Add(CellLocation l) {
    if (packed_) {
      if (!InDenseArea(l)) [[unlikely]] {
        Unpack();
        AddUnpacked(l);
        return;
      }
      AddGridIndex(static_cast<std::uint32_t>(DenseIndex(l)));
      return;
    }
    AddUnpacked(l);
  }
  // Appends the grid position of that index (x * gridHeight + y, which the caller guarantees
  // lies inside the grid): the same as Add of its location without the conversions.
  void AddGridIndex(std::uint32_t index) {
    if (!packed_) [[unlikely]] {
      AddUnpacked(Decode(index));
      return;
    }
    grid_.push_back(index);
    if (!indexed_) return;
    // The common case inline: a position listed fewer than 255 times.
    if (!dense_.empty()) {
      std::uint8_t& slot = dense_[index];
      if (slot < 254) {
        if (slot > 0) ++duplicateEntries_;
        ++slot;
        return;
      }
    }
    IndexAdded(Decode(index));
  }
  // AddGridIndex of first, first + stride, ... (count indices), growing the storage once.
  void AddGridIndices(std::uint32_t first, std::uint32_t count, std::uint32_t stride);
  // Removes the first occurrence of l; false when l is not listed.
  bool RemoveFirst(CellLocation l);
  void RemoveAt(std::size_t index);
  void Clear();
  // Room for that many entries in all, so a reset appends without regrowing.
  void Reserve(std::size_t count) {
    if (packed_) {
      grid_.reserve(count);
    } else {
      locations_.reserve(count);
    }
  }

  bool Contains(CellLocation l) const { return CountOf(l) > 0; }
  // How many times l is listed.
  std::int32_t CountOf(CellLocation l) const;
  // True when some position is listed more than once.
  bool HasDuplicates() const {
    EnsureIndex();
    return duplicateEntries_ > 0;
  }

  std::size_t size() const { return packed_ ? grid_.size() : locations_.size(); }
  bool empty() const { return size() == 0; }
  // Checked access: OutOfRangeError past the end.
  CellLocation operator[](std::size_t index) const;
  // A copy of the entries in order.
  std::vector<CellLocation> Items() const;
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

 private:
  struct LocationHash {
    std::size_t operator()(const CellLocation& l) const noexcept;
  };

  CellLocation At(std::size_t index) const { return packed_ ? Decode(grid_[index]) : locations_[index]; }
  bool InDenseArea(CellLocation l) const {
    return l.x >= 0 && l.y >= 0 && l.x < gridWidth_ && l.y < gridHeight_;
  }
  std::size_t DenseIndex(CellLocation l) const {
    return static_cast<std::size_t>(l.x) * static_cast<std::size_t>(gridHeight_) +
           static_cast<std::size_t>(l.y);
  }
  // The location of a grid index; the division by the height is a multiplication by its
  // precomputed reciprocal, exact for every 32-bit index.
  CellLocation Decode(std::uint32_t index) const {
    if (!packable_) [[unlikely]]
      return DecodeByDivision(index);
    const auto x =
        static_cast<std::uint32_t>((static_cast<unsigned __int128>(heightReciprocal_) * index) >> 64);
    const std::uint32_t y = index - x * static_cast<std::uint32_t>(gridHeight_);
    return CellLocation(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  }
  // Grids without a reciprocal (height 1, or more than 32-bit indices).
  CellLocation DecodeByDivision(std::uint32_t index) const;
  void AddUnpacked(CellLocation l) {
    locations_.push_back(l);
    if (!indexed_) return;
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
  // Moves the entries to whole locations, for a position outside the grid.
  void Unpack();
  // Index bookkeeping of an appended l, the general case.
  void IndexAdded(CellLocation l);
  void Increment(CellLocation l) const;
  void Decrement(CellLocation l) const;
  // The membership index is built on the first question and kept up to date from then on, so a
  // list that is only appended to and walked (the reset lists) never pays for it.
  void EnsureIndex() const;

  // Entries as grid indices while packed_, else as locations; the other vector is empty.
  LargeArray<std::uint32_t> grid_;
  std::vector<CellLocation> locations_;
  bool packed_ = false;
  // Whether the grid's indices fit 32 bits, so the list packs after a Clear.
  bool packable_ = false;
  std::int32_t gridWidth_ = 0;
  std::int32_t gridHeight_ = 0;
  std::uint64_t heightReciprocal_ = 0;
  // Per-position counts of the grid, allocated on first use; a count that would pass 255 keeps
  // its excess in sparse_.
  mutable bool indexed_ = false;
  mutable LargeArray<std::uint8_t> dense_;
  mutable std::unordered_map<CellLocation, std::int32_t, LocationHash> sparse_;
  mutable std::size_t duplicateEntries_ = 0;
};

}  // namespace DungeonGenerator
