#pragma once

// The two-dimensional container of a storey's cells: size_x columns of size_y slots each, kept
// as the flat arrays of model/storey_cells.h (position index = i * size_y + j). A new grid holds
// no cells; the map fills every slot. Cells are handed out as views (CellPtr).

#include <cstdint>
#include <memory>
#include <vector>

#include "model/storey_cells.h"
#include "model/virtual_cell.h"

namespace DungeonGenerator {

class VirtualCellGrid {
 public:
  VirtualCellGrid(std::int32_t size_x, std::int32_t size_y);

  std::int32_t size_x;
  std::int32_t size_y;

  // The cell in column i, row j (nullptr for an empty slot). Out of range is an
  // OutOfRangeError; a row index at or past the column's end logs "<j> <length>" first.
  CellPtr Get(std::int32_t i, std::int32_t j) const;
  // Stores the cell's pieces, distance and visit mark at (i, j); the slot's connection list
  // becomes a list with the cell's entries unless the cell already shares the slot's list.
  void Set(std::int32_t i, std::int32_t j, const VirtualCell& cell);
  // The same for a cell standing alone; nullptr empties the slot.
  void Set(std::int32_t i, std::int32_t j, const std::unique_ptr<VirtualCell>& cell);
  // An empty cell at (i, j) (no piece, unvisited, distance 0, no connection), as a view.
  VirtualCell Fill(std::int32_t i, std::int32_t j);

  // ---- the conversion pass of the interpreters ----
  // Starts a second piece buffer of the grid's size, all slots empty.
  void BeginCopies();
  // A copy of the filled cell at (i, j) in the second buffer: unvisited, with copies of its pieces
  // and its distance, sharing its connection list.
  VirtualCell CopyIntoSecondBuffer(std::int32_t i, std::int32_t j);
  // The second buffer becomes the grid's cells (the originals are dropped).
  void CommitCopies();
  // The second buffer is dropped; the grid stays as it was.
  void AbandonCopies();

  // Direct access to the arrays, for the map's own hot paths.
  CellPieces& pieces() const { return pieces_; }
  CellConnections& links() const { return links_; }
  std::size_t IndexOf(std::int32_t i, std::int32_t j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(size_y) + static_cast<std::size_t>(j);
  }
  bool Filled(std::int32_t i, std::int32_t j) const { return pieces_.IsFilled(IndexOf(i, j)); }
  std::size_t MemoryBytes() const {
    return pieces_.MemoryBytes() + copies_.MemoryBytes() + links_.MemoryBytes();
  }

  // A lazy walk over every slot, column by column (i outer, j inner). It cannot start over:
  // Reset() is an InvalidOperationError.
  class Enumerator {
   public:
    explicit Enumerator(const VirtualCellGrid& grid) : grid_(&grid) {}
    bool MoveNext();
    CellPtr Current() const;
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
    CellPtr operator*() const;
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
  // OutOfRangeError (with the log line) outside the grid.
  void Check(std::int32_t i, std::int32_t j) const;
  CellPtr At(std::size_t index) const;

  mutable CellPieces pieces_;
  mutable CellPieces copies_;
  mutable CellConnections links_;
};

}  // namespace DungeonGenerator
