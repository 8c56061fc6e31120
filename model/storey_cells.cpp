#include "model/storey_cells.h"

#include <algorithm>

namespace DungeonGenerator {

// ---- CellPieces ----

CellPieces::CellPieces(std::size_t count)
    : type_(count, kEmptySlot),
      dir_(count, static_cast<std::uint8_t>(DirectionType::None)),
      distance_(count, 0),
      visited_((count + 63) / 64, 0) {}

void CellPieces::Fill(std::size_t i) {
  pristine_ = false;
  type_[i] = kCellWithoutPiece;
  dir_[i] = static_cast<std::uint8_t>(DirectionType::None);
  distance_[i] = 0;
  SetVisited(i, false);
  if (i < head_.size()) head_[i] = 0;
}

void CellPieces::FillAll() {
  std::fill(type_.begin(), type_.end(), kCellWithoutPiece);
  mayHoldEmptySlots_ = false;
  FillAllButTypes();
}

void CellPieces::FillAllButTypes() {
  if (pristine_) return;
  std::fill(dir_.begin(), dir_.end(), static_cast<std::uint8_t>(DirectionType::None));
  std::fill(distance_.begin(), distance_.end(), 0);
  std::fill(visited_.begin(), visited_.end(), 0);
  head_.clear();
  // Entry 0 stays because index 0 marks the end of a chain. The free list must go too, as its
  // indices would lie past the shortened store.
  further_.resize(1);
  freeFurther_.clear();
  pristine_ = true;
}

// Allocates the head array on first use, even for a caller that only looks; the const overload
// reads a missing array as 0.
std::uint32_t& CellPieces::HeadOf(std::size_t i) {
  pristine_ = false;
  if (head_.empty()) head_.assign(type_.size(), 0);
  return head_[i];
}

std::uint32_t CellPieces::NewFurther(CellType t, DirectionType d) {
  const Further entry{static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(d), 0};
  if (!freeFurther_.empty()) {
    const std::uint32_t at = freeFurther_.back();
    freeFurther_.pop_back();
    further_[at] = entry;
    return at;
  }
  further_.push_back(entry);
  return static_cast<std::uint32_t>(further_.size() - 1);
}

std::size_t CellPieces::PieceCount(std::size_t i) const {
  if (!HasPiece(i)) return 0;
  std::size_t n = 1;
  for (std::uint32_t at = HeadOf(i); at != 0; at = further_[at].next) ++n;
  return n;
}

// k counts further pieces only, so piece k of a cell is entry k - 1 here. Gives 0 when the chain
// ends sooner; PieceType, PieceDir and SetPiece do not test for that, so their k must be below
// PieceCount.
std::uint32_t CellPieces::FurtherAt(std::size_t i, std::size_t k) const {
  std::uint32_t at = HeadOf(i);
  for (; k > 0 && at != 0; --k) at = further_[at].next;
  return at;
}

CellType CellPieces::PieceType(std::size_t i, std::size_t k) const {
  if (k == 0) return static_cast<CellType>(type_[i]);
  return static_cast<CellType>(further_[FurtherAt(i, k - 1)].type);
}

DirectionType CellPieces::PieceDir(std::size_t i, std::size_t k) const {
  if (k == 0) return static_cast<DirectionType>(dir_[i]);
  return static_cast<DirectionType>(further_[FurtherAt(i, k - 1)].dir);
}

void CellPieces::SetPiece(std::size_t i, std::size_t k, CellType t, DirectionType d) {
  pristine_ = false;
  if (k == 0) {
    SetMainType(i, t);
    SetMainDir(i, d);
    return;
  }
  Further& entry = further_[FurtherAt(i, k - 1)];
  entry.type = static_cast<std::uint8_t>(t);
  entry.dir = static_cast<std::uint8_t>(d);
}

void CellPieces::AppendPiece(std::size_t i, CellType t, DirectionType d) {
  pristine_ = false;
  if (!HasPiece(i)) {
    SetMainType(i, t);
    SetMainDir(i, d);
    return;
  }
  // The entry is made before link is taken: NewFurther may grow further_ and move its entries,
  // which would leave a pointer into it dangling.
  const std::uint32_t entry = NewFurther(t, d);
  std::uint32_t* link = &HeadOf(i);
  while (*link != 0) link = &further_[*link].next;
  *link = entry;
}

// link points at the field leading to the entry, be it the head or a previous next, so the first
// entry needs no special case.
void CellPieces::UnlinkFurther(std::size_t i, std::size_t k) {
  std::uint32_t* link = &HeadOf(i);
  for (; k > 0 && *link != 0; --k) link = &further_[*link].next;
  const std::uint32_t gone = *link;
  if (gone == 0) return;
  *link = further_[gone].next;
  freeFurther_.push_back(gone);
}

// Later pieces move down one place: with pieces A, B, C, removing 0 makes B the main piece and
// leaves C as the only chain entry.
void CellPieces::RemovePiece(std::size_t i, std::size_t k) {
  pristine_ = false;
  if (k >= PieceCount(i)) return;
  if (k > 0) {
    UnlinkFurther(i, k - 1);
    return;
  }
  // The first further piece becomes the main one.
  const std::uint32_t first = HeadOf(i);
  if (first == 0) {
    type_[i] = kCellWithoutPiece;
    dir_[i] = static_cast<std::uint8_t>(DirectionType::None);
    return;
  }
  type_[i] = further_[first].type;
  dir_[i] = further_[first].dir;
  UnlinkFurther(i, 0);
}

void CellPieces::ClearPieces(std::size_t i) {
  pristine_ = false;
  while (HeadOf(i) != 0) UnlinkFurther(i, 0);
  type_[i] = kCellWithoutPiece;
  dir_[i] = static_cast<std::uint8_t>(DirectionType::None);
}

void CellPieces::ResetVisitsAndDistances(std::int32_t value) {
  pristine_ = false;
  std::fill(visited_.begin(), visited_.end(), 0);
  std::fill(distance_.begin(), distance_.end(), value);
}

void CellPieces::CopyCellFrom(const CellPieces& from, std::size_t i, std::size_t j) {
  pristine_ = false;
  if (j < head_.size()) ClearPieces(j);
  type_[j] = from.type_[i];
  if (type_[j] == kEmptySlot) mayHoldEmptySlots_ = true;
  dir_[j] = from.dir_[i];
  distance_[j] = from.distance_[i];
  SetVisited(j, false);
  for (std::uint32_t at = from.HeadOf(i); at != 0; at = from.further_[at].next) {
    AppendPiece(j, static_cast<CellType>(from.further_[at].type),
                static_cast<DirectionType>(from.further_[at].dir));
  }
}

std::size_t CellPieces::MemoryBytes() const {
  return type_.capacity() + dir_.capacity() + distance_.capacity() * sizeof(std::int32_t) +
         visited_.capacity() * sizeof(std::uint64_t) + head_.capacity() * sizeof(std::uint32_t) +
         further_.capacity() * sizeof(Further) + freeFurther_.capacity() * sizeof(std::uint32_t);
}

// ---- CellConnections ----

CellConnections::CellConnections(std::int32_t width, std::int32_t height)
    : height_(height < 0 ? 0 : height),
      packed_(static_cast<std::size_t>(width < 0 ? 0 : width) * static_cast<std::size_t>(height_), 0) {}

std::size_t CellConnections::SpilledSize(std::size_t i) const { return spilled_.at(i).size(); }

CellLocation CellConnections::SpilledAt(std::size_t i, std::size_t k) const { return spilled_.at(i)[k]; }

void CellConnections::Spill(std::size_t i) {
  std::vector<CellLocation> list;
  const std::size_t n = CountOf(packed_[i]);
  list.reserve(n + 1);
  // The packed codes must be read before the word changes; once it is marked spilled, At looks in
  // spilled_ instead.
  for (std::size_t k = 0; k < n; ++k) list.push_back(At(i, k));
  spilled_[i] = std::move(list);
  packed_[i] = kSpilled << 28;
}

// Append comes here for a list already spilled, a fifteenth entry, or a location that has no
// heading code.
void CellConnections::AppendSpilled(std::size_t i, CellLocation l) {
  if (CountOf(packed_[i]) != kSpilled) Spill(i);
  spilled_[i].push_back(l);
}

bool CellConnections::RemoveFirst(std::size_t i, CellLocation l) {
  std::uint32_t& word = packed_[i];
  const std::uint32_t count = CountOf(word);
  if (count == kSpilled) {
    std::vector<CellLocation>& list = spilled_[i];
    auto it = std::find(list.begin(), list.end(), l);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  }
  const int heading = HeadingTo(i, l);
  if (heading < 0) return false;
  for (std::uint32_t k = 0; k < count; ++k) {
    if (((word >> (2 * k)) & 3u) != static_cast<std::uint32_t>(heading)) continue;
    const std::uint32_t codes = word & 0x0FFFFFFFu;
    // Closes the gap and keeps the order of the rest. For North, East, South (codes 0x24),
    // removing East at k = 1 gives below 0 and above 8, so the word becomes 0x20000008: North,
    // South.
    const std::uint32_t below = codes & ((1u << (2 * k)) - 1u);
    const std::uint32_t above = (codes >> (2 * (k + 1))) << (2 * k);
    word = ((count - 1) << 28) | ((below | above) & 0x0FFFFFFFu);
    return true;
  }
  return false;
}

// Zeroing the word first lets a list that had spilled be packed again if the new entries fit.
void CellConnections::Assign(std::size_t i, const std::vector<CellLocation>& list) {
  packed_[i] = 0;
  spilled_.erase(i);
  for (CellLocation l : list) Append(i, l);
}

void CellConnections::ClearAll() {
  // Words and spill store are emptied together: a word still marked spilled without a stored list
  // would make SpilledSize throw.
  if (!allEmpty_) std::fill(packed_.begin(), packed_.end(), 0);
  allEmpty_ = true;
  spilled_.clear();
}

std::vector<CellLocation> CellConnections::ToVector(std::size_t i) const {
  std::vector<CellLocation> list;
  const std::size_t n = Size(i);
  list.reserve(n);
  for (std::size_t k = 0; k < n; ++k) list.push_back(At(i, k));
  return list;
}

std::size_t CellConnections::MemoryBytes() const {
  std::size_t bytes = packed_.capacity() * sizeof(std::uint32_t);
  for (const auto& [i, list] : spilled_) bytes += 64 + list.capacity() * sizeof(CellLocation);
  return bytes;
}

}  // namespace DungeonGenerator
