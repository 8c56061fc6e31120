/*
 * Keeps a storey's cells in flat arrays and hands them out as views made of the arrays, an index
 * and a location. Get, Fill and Set check the coordinates, then work on the piece and connection
 * arrays at one shared index. A conversion runs BeginCopies, CopyIntoSecondBuffer for each cell to
 * keep, then CommitCopies or AbandonCopies; both piece buffers use the same connection array.
 */
#include "model/virtual_cell_grid.h"

#include <string>
#include <utility>

#include "base/log.h"
#include "model/errors.h"

namespace DungeonGenerator {

// Negative sizes become 0; the arrays use these clamped members, which are declared first and so
// already set.
VirtualCellGrid::VirtualCellGrid(std::int32_t size_x_, std::int32_t size_y_)
    : size_x(size_x_ < 0 ? 0 : size_x_),
      size_y(size_y_ < 0 ? 0 : size_y_),
      pieces_(static_cast<std::size_t>(size_x) * static_cast<std::size_t>(size_y)),
      links_(size_x, size_y) {}

void VirtualCellGrid::Check(std::int32_t i, std::int32_t j) const {
  if (i < 0 || i >= size_x) throw OutOfRangeError("Index was outside the bounds of the array.");
  if (j >= size_y) {
    base::Log::Info(std::to_string(j) + " " + std::to_string(size_y));
    throw OutOfRangeError("Index was outside the bounds of the array.");
  }
  if (j < 0) throw OutOfRangeError("Index was outside the bounds of the array.");
}

CellPtr VirtualCellGrid::At(std::size_t index) const {
  if (!pieces_.IsFilled(index)) return nullptr;
  // Undoes IndexOf: with size_y 5, index 13 is column 2, row 3.
  const auto sy = static_cast<std::size_t>(size_y);
  return CellPtr(pieces_, links_, index,
                 CellLocation(static_cast<std::int32_t>(index / sy), static_cast<std::int32_t>(index % sy)));
}

CellPtr VirtualCellGrid::Get(std::int32_t i, std::int32_t j) const {
  Check(i, j);
  return At(IndexOf(i, j));
}

VirtualCell VirtualCellGrid::Fill(std::int32_t i, std::int32_t j) {
  Check(i, j);
  const std::size_t index = IndexOf(i, j);
  pieces_.Fill(index);
  if (links_.Size(index) != 0) links_.Assign(index, {});
  return VirtualCell(pieces_, links_, index, CellLocation(i, j));
}

void VirtualCellGrid::Set(std::int32_t i, std::int32_t j, const VirtualCell& cell) {
  Check(i, j);
  const std::size_t index = IndexOf(i, j);
  // Fill below empties the slot before the copy, so a cell stored onto itself would lose its
  // content without this return.
  if (&cell.pieces() == &pieces_ && cell.index() == index) return;
  pieces_.Fill(index);
  pieces_.CopyCellFrom(cell.pieces(), cell.index(), index);
  pieces_.SetVisited(index, cell.visited);
  if (!(&cell.links() == &links_ && cell.linkIndex() == index))
    links_.Assign(index, cell.connectedCells->ToVector());
}

void VirtualCellGrid::Set(std::int32_t i, std::int32_t j, const std::unique_ptr<VirtualCell>& cell) {
  if (cell) {
    Set(i, j, *cell);
    return;
  }
  Check(i, j);
  const std::size_t index = IndexOf(i, j);
  pieces_.Fill(index);
  pieces_.MarkEmpty(index);
  if (links_.Size(index) != 0) links_.Assign(index, {});
}

void VirtualCellGrid::BeginCopies() { copies_ = CellPieces(pieces_.size()); }

// Needs BeginCopies first and coordinates in range, which are not checked here. Connection changes
// made through the copy reach the original too and outlast AbandonCopies.
VirtualCell VirtualCellGrid::CopyIntoSecondBuffer(std::int32_t i, std::int32_t j) {
  const std::size_t index = IndexOf(i, j);
  copies_.CopyCellFrom(pieces_, index, index);
  return VirtualCell(copies_, links_, index, CellLocation(i, j));
}

// Slots that were not copied end up empty.
void VirtualCellGrid::CommitCopies() {
  std::swap(pieces_, copies_);
  copies_ = CellPieces();
}

void VirtualCellGrid::AbandonCopies() { copies_ = CellPieces(); }

// The walk starts before row 0, so the first call lands on (0, 0); with 3 rows, (0, 2) is followed
// by (1, 0).
bool VirtualCellGrid::Enumerator::MoveNext() {
  if (i_ >= grid_->size_x) return false;
  ++j_;
  if (j_ >= grid_->size_y) {
    j_ = 0;
    ++i_;
  }
  return i_ < grid_->size_x && grid_->size_y > 0;
}

CellPtr VirtualCellGrid::Enumerator::Current() const {
  if (j_ < 0 || i_ >= grid_->size_x) throw InvalidOperationError("Enumeration has not started or has ended.");
  return grid_->At(grid_->IndexOf(i_, j_));
}

void VirtualCellGrid::Enumerator::Reset() { throw InvalidOperationError("The cell walk cannot start over."); }

CellPtr VirtualCellGrid::Iterator::operator*() const { return grid_->At(static_cast<std::size_t>(index_)); }

}  // namespace DungeonGenerator
