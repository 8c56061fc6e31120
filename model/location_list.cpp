/*
 * Keeps grid positions in insertion order and, once membership is first asked, a count per
 * position so that such questions need no scan. A packed list stores its entries in grid_ as
 * 32-bit indices until a position outside the grid makes Unpack move them to locations_. Counts
 * are split as well: dense_ has one byte per grid cell, and sparse_ takes the excess and the
 * positions outside the grid. Additions and removals update the counts only when indexed_ is set;
 * until then EnsureIndex can still build them from the entries.
 */
#include "model/location_list.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "model/errors.h"

namespace DungeonGenerator {

namespace {
// A slot at this value may have more in sparse_: 257 copies are held as 255 here and 2 there.
constexpr std::uint8_t kDenseLimit = 255;

// first, first + stride, ...: lets the vector size its growth once and write each index once.
class StridedIndex {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = std::uint32_t;
  using difference_type = std::ptrdiff_t;
  using pointer = const std::uint32_t*;
  using reference = std::uint32_t;

  StridedIndex(std::uint32_t value, std::uint32_t stride, std::uint32_t step)
      : value_(value), stride_(stride), step_(step) {}
  std::uint32_t operator*() const { return value_; }
  StridedIndex& operator++() {
    value_ += stride_;
    ++step_;
    return *this;
  }
  StridedIndex operator++(int) {
    StridedIndex old = *this;
    ++*this;
    return old;
  }
  // Only the step decides the end of a range: values may wrap around 32 bits, and with a stride of
  // 0 they would all be equal.
  friend bool operator==(const StridedIndex& a, const StridedIndex& b) { return a.step_ == b.step_; }

 private:
  std::uint32_t value_;
  std::uint32_t stride_;
  std::uint32_t step_;
};
}  // namespace

std::size_t LocationList::LocationHash::operator()(const CellLocation& l) const noexcept {
  // The location's own hash (x XOR y) puts whole diagonals into one bucket.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.x)) << 32) | static_cast<std::uint32_t>(l.y);
  return std::hash<std::uint64_t>{}(key * 0x9E3779B97F4A7C15ull);
}

LocationList::LocationList(std::int32_t gridWidth, std::int32_t gridHeight)
    : gridWidth_(gridWidth < 0 ? 0 : gridWidth), gridHeight_(gridHeight < 0 ? 0 : gridHeight) {
  // A height of 1 has no reciprocal in 64 bits; such a grid keeps whole locations.
  const std::uint64_t area = static_cast<std::uint64_t>(gridWidth_) * static_cast<std::uint64_t>(gridHeight_);
  packable_ = gridHeight_ >= 2 && area <= std::numeric_limits<std::uint32_t>::max();
  packed_ = packable_;
  // Rounded up, 2^64 / height makes the high 64 bits of the product in Decode the quotient: height
  // 2 stores 2^63, so index 5 gives x = 2, and y = 5 - 2 * 2 = 1.
  if (packable_)
    heightReciprocal_ =
        std::numeric_limits<std::uint64_t>::max() / static_cast<std::uint64_t>(gridHeight_) + 1;
}

CellLocation LocationList::DecodeByDivision(std::uint32_t index) const {
  if (gridHeight_ <= 0) return CellLocation::INVALID;
  const auto h = static_cast<std::uint32_t>(gridHeight_);
  return CellLocation(static_cast<std::int32_t>(index / h), static_cast<std::int32_t>(index % h));
}

void LocationList::Unpack() {
  locations_.reserve(std::max(grid_.capacity(), grid_.size() + 1));
  for (std::uint32_t index : grid_) locations_.push_back(Decode(index));
  grid_ = LargeArray<std::uint32_t>();
  packed_ = false;
}

std::vector<CellLocation> LocationList::Items() const {
  if (!packed_) return locations_;
  std::vector<CellLocation> result;
  result.reserve(grid_.size());
  for (std::uint32_t index : grid_) result.push_back(Decode(index));
  return result;
}

void LocationList::EnsureIndex() const {
  if (indexed_) return;
  // Set before the loop because CountOf calls back into this method and would otherwise recurse
  // without end.
  indexed_ = true;
  duplicateEntries_ = 0;
  for (CellLocation l : *this) {
    // Entries beyond the first of a position are counted, so A, B, A, A gives 2.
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
      // The excess in sparse_ is used up before the byte drops, so 256 copies go from 255 + 1 to
      // 255 and then to 254.
      --slot;
    } else if (--it->second == 0) {
      sparse_.erase(it);
    }
    return;
  }
  auto it = sparse_.find(l);
  if (it != sparse_.end() && --it->second == 0) sparse_.erase(it);
}

// The callers check indexed_ first: building the index here would already count l, which they have
// appended, and Increment would count it twice. Contains has to precede Increment, or every entry
// would look like a duplicate.
void LocationList::IndexAdded(CellLocation l) {
  if (Contains(l)) ++duplicateEntries_;
  Increment(l);
}

void LocationList::AddGridIndices(std::uint32_t first, std::uint32_t count, std::uint32_t stride) {
  if (!packed_ || indexed_) {
    for (std::uint32_t k = 0; k < count; ++k) AddGridIndex(first + k * stride);
    return;
  }
  grid_.insert(grid_.end(), StridedIndex(first, stride, 0),
               StridedIndex(first + count * stride, stride, count));
}

bool LocationList::RemoveFirst(CellLocation l) {
  if (!Contains(l)) return false;
  if (packed_) {
    // Contains holds, so l lies in the grid.
    auto it = std::find(grid_.begin(), grid_.end(), static_cast<std::uint32_t>(DenseIndex(l)));
    RemoveAt(static_cast<std::size_t>(it - grid_.begin()));
  } else {
    auto it = std::find(locations_.begin(), locations_.end(), l);
    RemoveAt(static_cast<std::size_t>(it - locations_.begin()));
  }
  return true;
}

void LocationList::RemoveAt(std::size_t index) {
  if (index >= size()) throw OutOfRangeError("Index was out of range: the location list is shorter.");
  const CellLocation l = At(index);
  if (packed_) {
    grid_.erase(grid_.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    locations_.erase(locations_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  if (!indexed_) return;
  Decrement(l);
  // Copies left after the decrement mean a surplus one went: of three copies, duplicates fall from
  // 2 to 1.
  if (Contains(l)) --duplicateEntries_;
}

void LocationList::Clear() {
  grid_.clear();
  locations_.clear();
  packed_ = packable_;
  indexed_ = false;
  dense_.clear();
  sparse_.clear();
  duplicateEntries_ = 0;
}

CellLocation LocationList::operator[](std::size_t index) const {
  if (index >= size()) throw OutOfRangeError("Index was out of range: the location list is shorter.");
  return At(index);
}

}  // namespace DungeonGenerator
