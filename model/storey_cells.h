#pragma once

// The flat storage of a storey's cells: one contiguous array per field, indexed by grid position
// (index = x * height + y, the column-by-column walk order).
//
//   CellPieces       the pieces of each cell: the main piece's type and orientation as one byte
//                    each; the rarer further pieces (ceilings, ladders, stacked floors) in a side
//                    store of chained entries that keeps their order; the walk distance as one
//                    int32 array and the visit marks as bits. A grid has one of these, plus a
//                    second one while an interpretation pass writes its converted cells.
//   CellConnections  the connection list of each position, packed in place into one 32-bit word
//                    (a count and up to 14 two-bit headings towards the floor positions two steps
//                    away, in insertion order, duplicates kept); a list that holds anything else
//                    or grows longer moves to a spill store for good.
//
// Identity and sharing rules the algorithms rely on (VirtualCell is a view onto these arrays):
// - A cell is its grid position: every view of the same position of the same storage reads and
//   writes the same fields, and no view allocates anything.
// - A copied cell shares its connection list with its original: the copy made for a conversion
//   pass (VirtualCellGrid::BeginCopies) lives in the second CellPieces but keeps the original's
//   CellConnections and position, so a connect or disconnect through either shows on both.
// - Pieces are told apart by their place in their cell: removing a specific piece
//   (VirtualCell::RemoveCellInstance) removes that one entry and no other with the same fields.
// - A walk sees edits made during the walk: connection and piece iterators read the arrays at
//   every step instead of a snapshot.
// - Interpretation reads the original cells while it writes the new ones: the conversion pass
//   writes into the second CellPieces and swaps it in only when the whole storey is done, so the
//   storey's memory grows by the piece arrays only, never by a second grid of cells.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/cell_location.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/large_array_allocator.h"

namespace DungeonGenerator {

// Type byte of a cell without any piece, and of a grid slot that no reset has filled yet.
inline constexpr std::uint8_t kCellWithoutPiece = 0xFF;
inline constexpr std::uint8_t kEmptySlot = 0xFE;

class CellPieces {
 public:
  CellPieces() = default;
  explicit CellPieces(std::size_t count);

  std::size_t size() const { return type_.size(); }
  // Without a slot left empty the answer needs no read: the checks of the map's hot paths then
  // cost no memory access of their own.
  bool IsFilled(std::size_t i) const { return !mayHoldEmptySlots_ || type_[i] != kEmptySlot; }
  // For a caller that has just written every slot's main type (none of them kEmptySlot).
  void MarkEverySlotFilled() { mayHoldEmptySlots_ = false; }
  // An empty cell: no piece, unvisited, distance 0.
  void Fill(std::size_t i);
  // Every slot an empty cell, in one pass per array.
  void FillAll();
  // The same for a caller that writes every slot's main type next: the types are left as they are.
  void FillAllButTypes();
  // Back to a slot that holds no cell.
  void MarkEmpty(std::size_t i) {
    pristine_ = false;
    mayHoldEmptySlots_ = true;
    type_[i] = kEmptySlot;
  }

  // The main piece (kCellWithoutPiece when there is none).
  std::uint8_t MainType(std::size_t i) const { return type_[i]; }
  std::uint8_t MainDir(std::size_t i) const { return dir_[i]; }
  void SetMainType(std::size_t i, CellType t) {
    pristine_ = false;
    type_[i] = static_cast<std::uint8_t>(t);
  }
  void SetMainDir(std::size_t i, DirectionType d) {
    pristine_ = false;
    dir_[i] = static_cast<std::uint8_t>(d);
  }
  void SetMainTypeByte(std::size_t i, std::uint8_t t) {
    pristine_ = false;
    if (t == kEmptySlot) mayHoldEmptySlots_ = true;
    type_[i] = t;
  }
  bool HasPiece(std::size_t i) const { return type_[i] != kCellWithoutPiece && type_[i] != kEmptySlot; }

  // Every piece, the main one first.
  std::size_t PieceCount(std::size_t i) const;
  CellType PieceType(std::size_t i, std::size_t k) const;
  DirectionType PieceDir(std::size_t i, std::size_t k) const;
  void SetPiece(std::size_t i, std::size_t k, CellType t, DirectionType d);
  void AppendPiece(std::size_t i, CellType t, DirectionType d);
  void RemovePiece(std::size_t i, std::size_t k);
  void ClearPieces(std::size_t i);

  std::int32_t& Distance(std::size_t i) {
    pristine_ = false;
    return distance_[i];
  }
  std::int32_t Distance(std::size_t i) const { return distance_[i]; }
  std::int32_t* DistanceData() {
    pristine_ = false;
    return distance_.data();
  }
  bool Visited(std::size_t i) const { return (visited_[i >> 6] >> (i & 63)) & 1u; }
  void SetVisited(std::size_t i, bool v) {
    pristine_ = false;
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    if (v)
      visited_[i >> 6] |= bit;
    else
      visited_[i >> 6] &= ~bit;
  }
  std::uint64_t* VisitedWord(std::size_t i) {
    pristine_ = false;
    return &visited_[i >> 6];
  }
  // Every visit mark cleared and every distance set to value, in one pass each.
  void ResetVisitsAndDistances(std::int32_t value);

  // Writes the cell at i of from into j of this storage: every piece in order and the
  // distance; the visit mark is cleared.
  void CopyCellFrom(const CellPieces& from, std::size_t i, std::size_t j);
  // Bytes held by the arrays, for the memory benchmarks.
  std::size_t MemoryBytes() const;

 private:
  // A further piece, chained from its cell in stacking order. Index 0 ends a chain.
  struct Further {
    std::uint8_t type;
    std::uint8_t dir;
    std::uint32_t next;
  };
  std::uint32_t& HeadOf(std::size_t i);
  std::uint32_t HeadOf(std::size_t i) const { return i < head_.size() ? head_[i] : 0; }
  std::uint32_t NewFurther(CellType t, DirectionType d);
  // The entry of the k-th further piece (k from 0) of cell i.
  std::uint32_t FurtherAt(std::size_t i, std::size_t k) const;
  void UnlinkFurther(std::size_t i, std::size_t k);

  // True until the first write: FillAll then has nothing to clear but the types.
  bool pristine_ = true;
  // False once every slot is known to hold a cell (kept false only while no write can empty one).
  bool mayHoldEmptySlots_ = true;
  LargeArray<std::uint8_t> type_;
  LargeArray<std::uint8_t> dir_;
  LargeArray<std::int32_t> distance_;
  LargeArray<std::uint64_t> visited_;
  // Allocated on the first further piece of the storey: most storeys never have one before
  // interpretation.
  LargeArray<std::uint32_t> head_;
  std::vector<Further> further_{Further{0, 0, 0}};
  std::vector<std::uint32_t> freeFurther_;
};

class CellConnections {
 public:
  CellConnections() = default;
  CellConnections(std::int32_t width, std::int32_t height);
  // Lists not tied to a grid (cells standing alone): every entry is kept in the spill store.
  explicit CellConnections(std::size_t positions) : packed_(positions, 0) {}

  std::size_t Size(std::size_t i) const {
    const std::uint32_t count = CountOf(packed_[i]);
    return count != kSpilled ? count : SpilledSize(i);
  }
  CellLocation At(std::size_t i, std::size_t k) const {
    if (CountOf(packed_[i]) == kSpilled) [[unlikely]]
      return SpilledAt(i, k);
    return AtFrom(i, LocationOf(i), k);
  }
  // The same, for a caller that knows position i is at from.
  CellLocation AtFrom(std::size_t i, CellLocation from, std::size_t k) const {
    const std::uint32_t word = packed_[i];
    if (CountOf(word) == kSpilled) [[unlikely]]
      return SpilledAt(i, k);
    static constexpr std::int32_t kDx[4] = {0, 2, 0, -2};
    static constexpr std::int32_t kDy[4] = {2, 0, -2, 0};
    const std::uint32_t code = (word >> (2 * k)) & 3u;
    return CellLocation(from.x + kDx[code], from.y + kDy[code]);
  }
  void Append(std::size_t i, CellLocation l) {
    allEmpty_ = false;
    std::uint32_t& word = packed_[i];
    const std::uint32_t count = CountOf(word);
    const int heading = count < kInPlace ? HeadingTo(i, l) : -1;
    if (heading >= 0) {
      word =
          ((count + 1) << 28) | (word & 0x0FFFFFFFu) | (static_cast<std::uint32_t>(heading) << (2 * count));
      return;
    }
    AppendSpilled(i, l);
  }
  // Removes the first occurrence; false when l is not listed.
  bool RemoveFirst(std::size_t i, CellLocation l);
  void Assign(std::size_t i, const std::vector<CellLocation>& list);
  // Every list emptied.
  void ClearAll();
  std::vector<CellLocation> ToVector(std::size_t i) const;
  std::size_t MemoryBytes() const;

 private:
  static constexpr std::uint32_t kSpilled = 15;
  static constexpr std::uint32_t kInPlace = 14;
  static std::uint32_t CountOf(std::uint32_t word) { return word >> 28; }
  CellLocation LocationOf(std::size_t i) const {
    return CellLocation(static_cast<std::int32_t>(i / static_cast<std::size_t>(height_)),
                        static_cast<std::int32_t>(i % static_cast<std::size_t>(height_)));
  }
  // The heading code (0 North, 1 East, 2 South, 3 West) from i to l two steps away, or -1.
  int HeadingTo(std::size_t i, CellLocation l) const {
    if (height_ == 0) return -1;
    const CellLocation from = LocationOf(i);
    if (l.x == from.x) {
      if (l.y == from.y + 2) return 0;
      if (l.y == from.y - 2) return 2;
    } else if (l.y == from.y) {
      if (l.x == from.x + 2) return 1;
      if (l.x == from.x - 2) return 3;
    }
    return -1;
  }
  void Spill(std::size_t i);
  std::size_t SpilledSize(std::size_t i) const;
  CellLocation SpilledAt(std::size_t i, std::size_t k) const;
  // Appends to a list that is or must become spilled.
  void AppendSpilled(std::size_t i, CellLocation l);

  std::int32_t height_ = 0;
  // True while no list has had an entry since construction or ClearAll (every list grows through
  // Append), so ClearAll on a fresh grid does not zero the zeroed array again.
  bool allEmpty_ = true;
  LargeArray<std::uint32_t> packed_;
  std::unordered_map<std::size_t, std::vector<CellLocation>> spilled_;
};

}  // namespace DungeonGenerator
