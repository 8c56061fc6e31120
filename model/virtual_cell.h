#pragma once

// A cell of a storey's virtual map: its visit mark, walk distance, connections to other floor
// positions, and the stack of pieces on it (the first piece is the cell's main one).
//
// A VirtualCell is a light view onto the flat arrays of its storey (model/storey_cells.h, where
// the identity and sharing rules are written down): copying a view gives another view of the same
// cell, and a grid hands views out by value (CellPtr). A cell made on its own (by its
// constructor or Copy) owns a one-position storage of its own instead.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/cell_instance.h"
#include "model/cell_location.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/storey_cells.h"

namespace DungeonGenerator {

enum class SelectionObjectType : std::int32_t;

// One piece of a cell, named by its cell and its place in the cell's stack. Reading goes
// through -> like a pointer to the piece; two references are equal when they name the same
// place of the same cell.
class PieceRef {
 public:
  PieceRef(CellPieces* pieces, std::size_t index, std::size_t slot)
      : pieces_(pieces),
        index_(index),
        slot_(slot),
        value_(pieces->PieceType(index, slot), pieces->PieceDir(index, slot)) {}
  const CellInstance* operator->() const { return &value_; }
  const CellInstance& operator*() const { return value_; }
  std::size_t slot() const { return slot_; }
  bool IsOf(const CellPieces* pieces, std::size_t index) const {
    return pieces == pieces_ && index == index_;
  }
  friend bool operator==(const PieceRef& a, const PieceRef& b) {
    return a.pieces_ == b.pieces_ && a.index_ == b.index_ && a.slot_ == b.slot_;
  }

 private:
  CellPieces* pieces_;
  std::size_t index_;
  std::size_t slot_;
  CellInstance value_;
};

// The live stack of pieces of one cell.
class PieceList {
 public:
  PieceList(CellPieces* pieces, std::size_t index) : pieces_(pieces), index_(index) {}

  class iterator {
   public:
    using value_type = PieceRef;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(CellPieces* pieces, std::size_t index, std::size_t k) : pieces_(pieces), index_(index), k_(k) {}
    PieceRef operator*() const { return PieceRef(pieces_, index_, k_); }
    iterator& operator++() {
      ++k_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++k_;
      return before;
    }
    // The end is read when compared, so a walk sees pieces added or removed meanwhile.
    bool operator==(const iterator& other) const {
      const std::size_t n = pieces_->PieceCount(index_);
      return (k_ >= n ? n : k_) == (other.k_ >= n ? n : other.k_);
    }

   private:
    CellPieces* pieces_ = nullptr;
    std::size_t index_ = 0;
    std::size_t k_ = 0;
  };

  std::size_t size() const { return pieces_->PieceCount(index_); }
  bool empty() const { return !pieces_->HasPiece(index_); }
  PieceRef operator[](std::size_t k) const { return PieceRef(pieces_, index_, k); }
  PieceRef front() const { return (*this)[0]; }
  PieceRef back() const { return (*this)[size() - 1]; }
  iterator begin() const { return iterator(pieces_, index_, 0); }
  iterator end() const { return iterator(pieces_, index_, static_cast<std::size_t>(-1)); }
  void clear() const { pieces_->ClearPieces(index_); }

 private:
  CellPieces* pieces_;
  std::size_t index_;
};

// The live connection list of one position.
class ConnectionList {
 public:
  ConnectionList(CellConnections* links, std::size_t index) : links_(links), index_(index) {}

  class iterator {
   public:
    using value_type = CellLocation;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const CellConnections* links, std::size_t index, std::size_t k)
        : links_(links), index_(index), k_(k) {}
    CellLocation operator*() const { return links_->At(index_, k_); }
    iterator& operator++() {
      ++k_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++k_;
      return before;
    }
    bool operator==(const iterator& other) const {
      const std::size_t n = links_->Size(index_);
      return (k_ >= n ? n : k_) == (other.k_ >= n ? n : other.k_);
    }

   private:
    const CellConnections* links_ = nullptr;
    std::size_t index_ = 0;
    std::size_t k_ = 0;
  };
  using const_iterator = iterator;

  std::size_t size() const { return links_->Size(index_); }
  bool empty() const { return size() == 0; }
  CellLocation operator[](std::size_t k) const { return links_->At(index_, k); }
  CellLocation front() const { return (*this)[0]; }
  iterator begin() const { return iterator(links_, index_, 0); }
  iterator end() const { return iterator(links_, index_, static_cast<std::size_t>(-1)); }
  void push_back(CellLocation l) const { links_->Append(index_, l); }
  // Removes the first occurrence; false when l is not listed.
  bool RemoveFirst(CellLocation l) const { return links_->RemoveFirst(index_, l); }
  void clear() const { links_->Assign(index_, {}); }
  std::vector<CellLocation> ToVector() const { return links_->ToVector(index_); }
  // Whether both name the same list (a cell and its copies share one).
  bool SameListAs(const ConnectionList& other) const {
    return links_ == other.links_ && index_ == other.index_;
  }

  friend bool operator==(const ConnectionList& list, const std::vector<CellLocation>& v) {
    return list.ToVector() == v;
  }

 private:
  CellConnections* links_;
  std::size_t index_;
};

// The connection list of a cell, reached like the pointer to a shared list: -> and *.
class ConnectionHandle {
 public:
  ConnectionHandle(CellConnections* links, std::size_t index) : list_(links, index) {}
  ConnectionList* operator->() const { return &list_; }
  ConnectionList& operator*() const { return list_; }
  ConnectionList* get() const { return &list_; }
  friend bool operator==(const ConnectionHandle& a, const ConnectionHandle& b) {
    return a.list_.SameListAs(b.list_);
  }

 private:
  mutable ConnectionList list_;
};

// The visit mark of a cell: one bit of its storey's array.
class VisitMark {
 public:
  VisitMark(std::uint64_t* word, std::uint64_t bit) : word_(word), bit_(bit) {}
  operator bool() const { return (*word_ & bit_) != 0; }
  VisitMark& operator=(bool v) {
    if (v)
      *word_ |= bit_;
    else
      *word_ &= ~bit_;
    return *this;
  }
  VisitMark& operator=(const VisitMark& other) { return *this = static_cast<bool>(other); }
  VisitMark(const VisitMark&) = default;

 private:
  std::uint64_t* word_;
  std::uint64_t bit_;
};

class VirtualCell {
 public:
  using ConnectionList = DungeonGenerator::ConnectionList;

  // A cell on its own, with storage of its own.
  explicit VirtualCell(CellLocation location_) : VirtualCell(false, location_) {}
  VirtualCell(bool visited_, CellLocation location_);
  // A view of position index of a storey's storage.
  VirtualCell(CellPieces& pieces, CellConnections& links, std::size_t index, CellLocation location_)
      : location(location_),
        distance_from_root(pieces.Distance(index)),
        visited(pieces.VisitedWord(index), std::uint64_t{1} << (index & 63)),
        connectedCells(&links, index),
        instances(&pieces, index),
        pieces_(&pieces),
        links_(&links),
        index_(index),
        linkIndex_(index) {}
  VirtualCell(const VirtualCell& other);
  VirtualCell& operator=(const VirtualCell&) = delete;
  ~VirtualCell();

  // Unused by every operation; stays 0.
  std::int32_t connectedAreaIndex = 0;
  CellLocation location;
  std::int32_t& distance_from_root;
  VisitMark visited;
  // Floor positions this cell is connected to. Shared by a cell and its copies (see Copy).
  ConnectionHandle connectedCells;
  PieceList instances;

  // None without instances, else the first instance's type.
  CellType Type() const {
    const std::uint8_t t = pieces_->MainType(index_);
    return t >= kEmptySlot ? CellType::None : static_cast<CellType>(t);
  }
  // Appends (value, None) to an empty cell, otherwise retypes the first instance.
  void SetType(CellType value);
  // The first instance's direction; OutOfRangeError without instances.
  DirectionType Orientation() const;
  void SetOrientation(DirectionType value);
  // Appends a copy of the piece unless this very piece is already stacked here.
  void AddCellInstance(const PieceRef& ci);
  // Always appends a new instance.
  void AddCellInstance(CellType type, DirectionType dir);
  // Removes exactly that piece (when it is one of this cell's), no other with the same fields.
  void RemoveCellInstance(const PieceRef& ci);
  // Removes every piece whose type belongs to the selection category.
  void RemoveCellInstancesOfTypesInSelection(SelectionObjectType sop);
  // The live list, not a copy.
  PieceList& GetCellInstances() { return instances; }
  const PieceList& GetCellInstances() const { return instances; }
  // A new unvisited cell at the same location with copies of the instances and the distance;
  // the connection list is the same list as the input's.
  static std::unique_ptr<VirtualCell> Copy(const VirtualCell& input);
  // "(x,y) - TypeName".
  std::string ToString() const;

  // The storage this view reads (for the grid and the conversion pass).
  CellPieces& pieces() const { return *pieces_; }
  CellConnections& links() const { return *links_; }
  std::size_t index() const { return index_; }
  std::size_t linkIndex() const { return linkIndex_; }

  // Position tests on the location.
  bool IsTile() const { return location.x % 2 == location.y % 2; }
  bool IsBorder() const { return location.x % 2 != location.y % 2; }
  bool IsEmpty() const { return Type() == CellType::EmptyPassage; }
  bool IsNone() const { return Type() == CellType::None; }
  bool IsRock() const { return Type() == CellType::Rock; }
  bool IsFloor() const { return IsFloor(Type()); }
  bool IsCorridorFloor() const { return IsCorridorFloor(Type()); }
  bool IsRoomFloor() const { return IsRoomFloor(Type()); }
  bool IsDoor() const { return IsDoor(Type()); }
  bool IsWall() const { return IsWall(Type()); }
  bool IsCorridorWall() const { return Type() == CellType::CorridorWall; }
  bool IsRoomWall() const { return Type() == CellType::RoomWall; }
  bool IsCorridorDirectionalWall() const;
  bool IsRoomDirectionalWall() const;
  bool IsDirectionalWall() const { return IsCorridorDirectionalWall() || IsRoomDirectionalWall(); }
  bool IsColumn() const;
  bool IsCorridorColumn() const { return Type() == CellType::CorridorColumn; }
  bool IsRoomColumn() const { return Type() == CellType::RoomColumn; }
  bool IsInsideRoomColumn() const { return Type() == CellType::InsideRoomColumn; }
  bool IsPassageColumn() const { return Type() == CellType::PassageColumn; }
  bool IsRoom() const;
  bool IsHorizontal() const;

  static bool IsFloor(CellType type) {
    return type >= CellType::CorridorFloor && type <= CellType::RoomFloorCorner;
  }
  static bool IsCorridorFloor(CellType type);
  static bool IsRoomFloor(CellType type);
  static bool IsDoor(CellType type) {
    return type == CellType::Door || type == CellType::RoomDoor || type == CellType::DoorVertical ||
           type == CellType::DoorHorizontalBottom;
  }
  static bool IsWall(CellType type);
  // Doors move; every other piece is static.
  static bool IsDynamic(CellType type);

 private:
  struct OwnStorage;
  // links nullptr: a list of its own.
  VirtualCell(std::shared_ptr<OwnStorage> own, CellConnections* links, std::size_t linkIndex, CellLocation l);

  CellPieces* pieces_;
  CellConnections* links_;
  // Position in pieces_ and in links_ (they differ for a cell standing alone that was copied
  // from a grid cell: its pieces are its own, its list is the original's).
  std::size_t index_;
  std::size_t linkIndex_;
  // Only for a cell standing alone (and for views copied from one).
  std::shared_ptr<OwnStorage> own_;
};

// What a grid hands out for a position: a view of the cell, or nothing for a slot that no reset
// has filled. It reads like a pointer to the cell (->, *, comparison with nullptr); * gives a
// view by value.
class CellPtr {
 public:
  CellPtr() = default;
  CellPtr(std::nullptr_t) {}
  explicit CellPtr(const VirtualCell& cell) : cell_(std::in_place, cell) {}
  CellPtr(CellPieces& pieces, CellConnections& links, std::size_t index, CellLocation l)
      : cell_(std::in_place, pieces, links, index, l) {}

  VirtualCell* operator->() const { return &*cell_; }
  VirtualCell operator*() const { return *cell_; }
  VirtualCell* get() const { return cell_ ? &*cell_ : nullptr; }
  explicit operator bool() const { return cell_.has_value(); }
  friend bool operator==(const CellPtr& p, std::nullptr_t) { return !p.cell_; }

 private:
  mutable std::optional<VirtualCell> cell_;
};

}  // namespace DungeonGenerator
