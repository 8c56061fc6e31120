#pragma once

// The two-dimensional container of a storey's cells: size_x columns of size_y slots each.
// A new grid holds no cells; the map fills every slot.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/virtual_cell.h"

namespace DungeonGenerator {

struct VirtualCellArray {
  std::vector<std::unique_ptr<VirtualCell>> array;
};

class VirtualCellGrid {
 public:
  VirtualCellGrid(std::int32_t size_x, std::int32_t size_y);

  std::int32_t size_x;
  std::int32_t size_y;
  std::vector<VirtualCellArray> grid;

  // The cell in column i, row j (nullptr for an empty slot). Out of range is an
  // OutOfRangeError; a row index at or past the column's end logs "<j> <length>" first.
  VirtualCell* Get(std::int32_t i, std::int32_t j) const;
  void Set(std::int32_t i, std::int32_t j, std::unique_ptr<VirtualCell> cell);

  // A lazy walk over every slot, column by column (i outer, j inner). It cannot start over:
  // Reset() is an InvalidOperationError.
  class Enumerator {
   public:
    explicit Enumerator(const VirtualCellGrid& grid) : grid_(&grid) {}
    bool MoveNext();
    VirtualCell* Current() const;
    [[noreturn]] void Reset();

   private:
    const VirtualCellGrid* grid_;
    std::int32_t i_ = 0;
    std::int32_t j_ = -1;
  };
  Enumerator GetEnumerator() const { return Enumerator(*this); }

  // Range-for over the slots in the same column-by-column order.
  class Iterator {
   public:
    Iterator(const VirtualCellGrid* grid, std::int64_t index) : grid_(grid), index_(index) {}
    VirtualCell* operator*() const;
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const VirtualCellGrid* grid_;
    std::int64_t index_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, static_cast<std::int64_t>(size_x) * size_y); }

 private:
  std::unique_ptr<VirtualCell>& Slot(std::int32_t i, std::int32_t j);
  const std::unique_ptr<VirtualCell>& Slot(std::int32_t i, std::int32_t j) const;
};

}  // namespace DungeonGenerator
