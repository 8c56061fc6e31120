#include "model/virtual_cell.h"

#include <algorithm>

#include "model/errors.h"

namespace DungeonGenerator {

VirtualCell::VirtualCell(bool visited_, CellLocation location_)
    : visited(visited_), location(location_), connectedCells(std::make_shared<ConnectionList>()) {}

void VirtualCell::SetType(CellType value) {
  if (instances.empty()) {
    instances.push_back(CellInstance::Create(value, DirectionType::None));
  } else {
    instances.front()->type = value;
  }
}

DirectionType VirtualCell::Orientation() const {
  if (instances.empty()) throw OutOfRangeError("Index was out of range: the cell has no instance.");
  return instances.front()->dir;
}

void VirtualCell::SetOrientation(DirectionType value) {
  if (instances.empty()) throw OutOfRangeError("Index was out of range: the cell has no instance.");
  instances.front()->dir = value;
}

void VirtualCell::AddCellInstance(const CellInstancePtr& ci) {
  if (std::find(instances.begin(), instances.end(), ci) == instances.end()) instances.push_back(ci);
}

void VirtualCell::AddCellInstance(CellType type, DirectionType dir) {
  instances.push_back(CellInstance::Create(type, dir));
}

void VirtualCell::RemoveCellInstance(const CellInstancePtr& ci) {
  auto it = std::find(instances.begin(), instances.end(), ci);
  if (it != instances.end()) instances.erase(it);
}

std::unique_ptr<VirtualCell> VirtualCell::Copy(const VirtualCell& input) {
  auto cell = std::make_unique<VirtualCell>(false, input.location);
  for (const CellInstancePtr& ci : input.instances) cell->instances.push_back(CellInstance::Copy(*ci));
  cell->distance_from_root = input.distance_from_root;
  cell->connectedCells = input.connectedCells;
  return cell;
}

std::string VirtualCell::ToString() const {
  return location.ToString() + " - " + std::string(CellTypeName(Type()));
}

bool VirtualCell::IsWall() const {
  switch (Type()) {
    case CellType::CorridorWall:
    case CellType::RoomWall:
    case CellType::PerimeterWall:
    case CellType::Fake3D_Corridor_WallAbove:
    case CellType::Fake3D_Corridor_WallFront:
    case CellType::Fake3D_Room_WallAbove:
    case CellType::Fake3D_Room_WallFront:
      return true;
    default:
      return IsDirectionalWall();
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

bool VirtualCell::IsHorizontal() const {
  const DirectionType d = Orientation();
  return d == DirectionType::East || d == DirectionType::West;
}

bool VirtualCell::IsFloor(CellType type) {
  return type >= CellType::CorridorFloor && type <= CellType::RoomFloorCorner;
}

bool VirtualCell::IsCorridorFloor(CellType type) {
  return type == CellType::CorridorFloor ||
         (type >= CellType::CorridorFloorU && type <= CellType::CorridorFloorX);
}

bool VirtualCell::IsRoomFloor(CellType type) {
  return type == CellType::RoomFloor ||
         (type >= CellType::RoomFloorInside && type <= CellType::RoomFloorCorner);
}

bool VirtualCell::IsDoor(CellType type) {
  return type == CellType::Door || type == CellType::RoomDoor || type == CellType::DoorVertical ||
         type == CellType::DoorHorizontalBottom;
}

bool VirtualCell::IsDynamic(CellType type) { return type == CellType::Door || type == CellType::RoomDoor; }

}  // namespace DungeonGenerator
