#include "model/location_list.h"

#include <algorithm>

#include "model/errors.h"

namespace DungeonGenerator {

namespace {
constexpr std::uint8_t kDenseLimit = 255;
}

std::size_t LocationList::LocationHash::operator()(const CellLocation& l) const noexcept {
  // The location's own hash (x XOR y) puts whole diagonals into one bucket.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.x)) << 32) | static_cast<std::uint32_t>(l.y);
  return std::hash<std::uint64_t>{}(key * 0x9E3779B97F4A7C15ull);
}

LocationList::LocationList(std::int32_t gridWidth, std::int32_t gridHeight)
    : gridWidth_(gridWidth < 0 ? 0 : gridWidth), gridHeight_(gridHeight < 0 ? 0 : gridHeight) {}

void LocationList::EnsureIndex() const {
  if (indexed_) return;
  indexed_ = true;
  duplicateEntries_ = 0;
  for (CellLocation l : items_) {
    if (CountOf(l) > 0) ++duplicateEntries_;
    Increment(l);
  }
}

std::int32_t LocationList::CountOf(CellLocation l) const {
  EnsureIndex();
  std::int32_t count = 0;
  if (InDenseArea(l)) {
    if (dense_.empty()) return 0;
    count = dense_[DenseIndex(l)];
    if (count < kDenseLimit) return count;
  }
  auto it = sparse_.find(l);
  return it == sparse_.end() ? count : count + it->second;
}

void LocationList::Increment(CellLocation l) const {
  if (InDenseArea(l)) {
    if (dense_.empty()) dense_.assign(static_cast<std::size_t>(gridWidth_) * gridHeight_, 0);
    std::uint8_t& slot = dense_[DenseIndex(l)];
    if (slot < kDenseLimit) {
      ++slot;
      return;
    }
  }
  ++sparse_[l];
}

void LocationList::Decrement(CellLocation l) const {
  if (InDenseArea(l) && !dense_.empty()) {
    std::uint8_t& slot = dense_[DenseIndex(l)];
    if (slot < kDenseLimit) {
      if (slot > 0) --slot;
      return;
    }
    auto it = sparse_.find(l);
    if (it == sparse_.end()) {
      --slot;
    } else if (--it->second == 0) {
      sparse_.erase(it);
    }
    return;
  }
  auto it = sparse_.find(l);
  if (it != sparse_.end() && --it->second == 0) sparse_.erase(it);
}

void LocationList::IndexAdded(CellLocation l) {
  if (Contains(l)) ++duplicateEntries_;
  Increment(l);
}

bool LocationList::RemoveFirst(CellLocation l) {
  if (!Contains(l)) return false;
  auto it = std::find(items_.begin(), items_.end(), l);
  RemoveAt(static_cast<std::size_t>(it - items_.begin()));
  return true;
}

void LocationList::RemoveAt(std::size_t index) {
  if (index >= items_.size()) throw OutOfRangeError("Index was out of range: the location list is shorter.");
  const CellLocation l = items_[index];
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  if (!indexed_) return;
  Decrement(l);
  if (Contains(l)) --duplicateEntries_;
}

void LocationList::Clear() {
  items_.clear();
  indexed_ = false;
  dense_.clear();
  sparse_.clear();
  duplicateEntries_ = 0;
}

CellLocation LocationList::operator[](std::size_t index) const {
  if (index >= items_.size()) throw OutOfRangeError("Index was out of range: the location list is shorter.");
  return items_[index];
}

}  // namespace DungeonGenerator
