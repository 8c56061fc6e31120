/*
 * Reads and edits one cell through a view that points into piece and connection storage. Piece
 * edits go to pieces_ at index_, while the connection list is found in links_ at linkIndex_. Views
 * copied from a cell standing alone share ownership of its OwnStorage; a grid view's storage, and
 * the list a copied cell takes from its input, are held by plain pointer and must outlive the
 * view. The member type tests look at the main piece only.
 */
#include "model/virtual_cell.h"

#include <algorithm>

#include "model/errors.h"

namespace DungeonGenerator {

// The storage of a cell standing alone: one position of pieces and its own connection list
// (or, for a copy, the original's list).
struct VirtualCell::OwnStorage {
  CellPieces pieces{1};
  CellConnections links{std::size_t{1}};
};

VirtualCell::VirtualCell(bool visited_, CellLocation location_)
    : VirtualCell(std::make_shared<OwnStorage>(), nullptr, 0, location_) {
  // Set last because the delegated constructor clears the mark through Fill.
  visited = visited_;
}

// Fill runs inside the first initializer that touches the storage, turning the unfilled slot into
// a cell without pieces before the other members bind to it. own_ is declared last, so own is
// moved from only after every other initializer has used it.
VirtualCell::VirtualCell(std::shared_ptr<OwnStorage> own, CellConnections* links, std::size_t linkIndex,
                         CellLocation l)
    : location(l),
      distance_from_root((own->pieces.Fill(0), own->pieces.Distance(0))),
      visited(own->pieces.VisitedWord(0), 1),
      connectedCells(links == nullptr ? &own->links : links, links == nullptr ? 0 : linkIndex),
      instances(&own->pieces, 0),
      pieces_(&own->pieces),
      links_(links == nullptr ? &own->links : links),
      index_(0),
      linkIndex_(links == nullptr ? 0 : linkIndex),
      own_(std::move(own)) {}

VirtualCell::VirtualCell(const VirtualCell& other)
    : connectedAreaIndex(other.connectedAreaIndex),
      location(other.location),
      distance_from_root(other.distance_from_root),
      visited(other.visited),
      connectedCells(other.connectedCells),
      instances(other.instances),
      pieces_(other.pieces_),
      links_(other.links_),
      index_(other.index_),
      linkIndex_(other.linkIndex_),
      own_(other.own_) {}

VirtualCell::~VirtualCell() = default;

void VirtualCell::SetType(CellType value) {
  if (!pieces_->HasPiece(index_)) {
    pieces_->AppendPiece(index_, value, DirectionType::None);
  } else {
    pieces_->SetMainType(index_, value);
  }
}

DirectionType VirtualCell::Orientation() const {
  if (!pieces_->HasPiece(index_)) throw OutOfRangeError("Index was out of range: the cell has no instance.");
  return static_cast<DirectionType>(pieces_->MainDir(index_));
}

void VirtualCell::SetOrientation(DirectionType value) {
  if (!pieces_->HasPiece(index_)) throw OutOfRangeError("Index was out of range: the cell has no instance.");
  pieces_->SetMainDir(index_, value);
}

// The test compares storage and position, not fields, so an equal-looking piece of another cell is
// still appended. Type and direction are those the reference read when it was made.
void VirtualCell::AddCellInstance(const PieceRef& ci) {
  if (ci.IsOf(pieces_, index_)) return;
  pieces_->AppendPiece(index_, ci->type, ci->dir);
}

void VirtualCell::AddCellInstance(CellType type, DirectionType dir) {
  pieces_->AppendPiece(index_, type, dir);
}

// A slot is a place, not a lasting identity: after slot 1 of three pieces is removed, an older
// reference to slot 2 is past the end and removing it does nothing.
void VirtualCell::RemoveCellInstance(const PieceRef& ci) {
  if (ci.IsOf(pieces_, index_)) pieces_->RemovePiece(index_, ci.slot());
}

std::unique_ptr<VirtualCell> VirtualCell::Copy(const VirtualCell& input) {
  // The list is taken at linkIndex_, not index_, so a copy of a copy works: copying grid cell 37
  // gives pieces at 0 and the list at 37, and copying that again keeps both.
  auto cell = std::unique_ptr<VirtualCell>(
      new VirtualCell(std::make_shared<OwnStorage>(), input.links_, input.linkIndex_, input.location));
  cell->pieces_->CopyCellFrom(*input.pieces_, input.index_, 0);
  return cell;
}

std::string VirtualCell::ToString() const {
  return location.ToString() + " - " + std::string(CellTypeName(Type()));
}

bool VirtualCell::IsWall(CellType type) {
  switch (type) {
    case CellType::CorridorWall:
    case CellType::RoomWall:
    case CellType::PerimeterWall:
    case CellType::Fake3D_Corridor_WallAbove:
    case CellType::Fake3D_Corridor_WallFront:
    case CellType::Fake3D_Room_WallAbove:
    case CellType::Fake3D_Room_WallFront:
      return true;
    default:
      // The range tests here and below depend on the order of CellType: a value inserted inside a
      // range joins that group.
      return (type >= CellType::CorridorWallO && type <= CellType::CorridorWallX) ||
             (type >= CellType::RoomWallU && type <= CellType::RoomWallX);
  }
}

bool VirtualCell::IsCorridorDirectionalWall() const {
  const CellType t = Type();
  return t >= CellType::CorridorWallO && t <= CellType::CorridorWallX;
}

bool VirtualCell::IsRoomDirectionalWall() const {
  const CellType t = Type();
  return t >= CellType::RoomWallU && t <= CellType::RoomWallX;
}

bool VirtualCell::IsColumn() const {
  const CellType t = Type();
  return t >= CellType::CorridorColumn && t <= CellType::PerimeterColumn;
}

bool VirtualCell::IsRoom() const {
  switch (Type()) {
    case CellType::RoomColumn:
    case CellType::InsideRoomColumn:
    case CellType::PassageColumn:
    case CellType::RoomWall:
      return true;
    default:
      return IsRoomFloor() || IsRoomDirectionalWall();
  }
}

// Throws OutOfRangeError for a cell without pieces, through Orientation.
bool VirtualCell::IsHorizontal() const {
  const DirectionType d = Orientation();
  return d == DirectionType::East || d == DirectionType::West;
}

bool VirtualCell::IsCorridorFloor(CellType type) {
  return type == CellType::CorridorFloor ||
         (type >= CellType::CorridorFloorU && type <= CellType::CorridorFloorX);
}

bool VirtualCell::IsRoomFloor(CellType type) {
  return type == CellType::RoomFloor ||
         (type >= CellType::RoomFloorInside && type <= CellType::RoomFloorCorner);
}

// Narrower than IsDoor, which also accepts DoorVertical and DoorHorizontalBottom.
bool VirtualCell::IsDynamic(CellType type) { return type == CellType::Door || type == CellType::RoomDoor; }

}  // namespace DungeonGenerator
