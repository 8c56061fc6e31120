#include "model/virtual_cell_grid.h"

#include <string>

#include "engine/log.h"
#include "model/errors.h"

namespace DungeonGenerator {

VirtualCellGrid::VirtualCellGrid(std::int32_t size_x_, std::int32_t size_y_)
    : size_x(size_x_ < 0 ? 0 : size_x_), size_y(size_y_ < 0 ? 0 : size_y_) {
  grid.resize(static_cast<std::size_t>(size_x));
  for (VirtualCellArray& column : grid) column.array.resize(static_cast<std::size_t>(size_y));
}

const std::unique_ptr<VirtualCell>& VirtualCellGrid::Slot(std::int32_t i, std::int32_t j) const {
  if (i < 0 || i >= static_cast<std::int32_t>(grid.size())) {
    throw OutOfRangeError("Index was outside the bounds of the array.");
  }
  const auto& column = grid[static_cast<std::size_t>(i)].array;
  const auto length = static_cast<std::int32_t>(column.size());
  if (j >= length) {
    engine::Log::Info(std::to_string(j) + " " + std::to_string(length));
    throw OutOfRangeError("Index was outside the bounds of the array.");
  }
  if (j < 0) throw OutOfRangeError("Index was outside the bounds of the array.");
  return column[static_cast<std::size_t>(j)];
}

std::unique_ptr<VirtualCell>& VirtualCellGrid::Slot(std::int32_t i, std::int32_t j) {
  return const_cast<std::unique_ptr<VirtualCell>&>(static_cast<const VirtualCellGrid*>(this)->Slot(i, j));
}

VirtualCell* VirtualCellGrid::Get(std::int32_t i, std::int32_t j) const { return Slot(i, j).get(); }

void VirtualCellGrid::Set(std::int32_t i, std::int32_t j, std::unique_ptr<VirtualCell> cell) {
  Slot(i, j) = std::move(cell);
}

bool VirtualCellGrid::Enumerator::MoveNext() {
  if (i_ >= grid_->size_x) return false;
  ++j_;
  if (j_ >= grid_->size_y) {
    j_ = 0;
    ++i_;
  }
  return i_ < grid_->size_x && grid_->size_y > 0;
}

VirtualCell* VirtualCellGrid::Enumerator::Current() const {
  if (j_ < 0 || i_ >= grid_->size_x) throw InvalidOperationError("Enumeration has not started or has ended.");
  return grid_->grid[static_cast<std::size_t>(i_)].array[static_cast<std::size_t>(j_)].get();
}

void VirtualCellGrid::Enumerator::Reset() { throw InvalidOperationError("The cell walk cannot start over."); }

VirtualCell* VirtualCellGrid::Iterator::operator*() const {
  const auto i = static_cast<std::size_t>(index_ / grid_->size_y);
  const auto j = static_cast<std::size_t>(index_ % grid_->size_y);
  return grid_->grid[i].array[j].get();
}

}  // namespace DungeonGenerator
