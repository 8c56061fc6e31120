#pragma once

// A cell of a storey's virtual map: its visit mark, walk distance, connections to other floor
// positions, and the stack of pieces on it (the first piece is the cell's main one).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cell_instance.h"
#include "model/cell_location.h"
#include "model/cell_type.h"
#include "model/direction_type.h"

namespace DungeonGenerator {

enum class SelectionObjectType : std::int32_t;

class VirtualCell {
 public:
  using ConnectionList = std::vector<CellLocation>;

  explicit VirtualCell(CellLocation location_) : VirtualCell(false, location_) {}
  VirtualCell(bool visited_, CellLocation location_);

  // Unused by every operation; stays 0.
  std::int32_t connectedAreaIndex = 0;
  bool visited = false;
  CellLocation location;
  std::int32_t distance_from_root = 0;
  // Floor positions this cell is connected to. Shared by a cell and its copies (see Copy).
  std::shared_ptr<ConnectionList> connectedCells;
  std::vector<CellInstancePtr> instances;

  // None without instances, else the first instance's type.
  CellType Type() const { return instances.empty() ? CellType::None : instances.front()->type; }
  // Appends (value, None) to an empty cell, otherwise retypes the first instance.
  void SetType(CellType value);
  // The first instance's direction; OutOfRangeError without instances.
  DirectionType Orientation() const;
  void SetOrientation(DirectionType value);

  // Appends ci unless this very instance is already stacked here.
  void AddCellInstance(const CellInstancePtr& ci);
  // Always appends a new instance.
  void AddCellInstance(CellType type, DirectionType dir);
  void RemoveCellInstance(const CellInstancePtr& ci);
  // Removes every piece whose type belongs to the selection category.
  void RemoveCellInstancesOfTypesInSelection(SelectionObjectType sop);
  // The live list, not a copy.
  std::vector<CellInstancePtr>& GetCellInstances() { return instances; }
  const std::vector<CellInstancePtr>& GetCellInstances() const { return instances; }

  // A new unvisited cell at the same location with copies of the instances and the distance;
  // the connection list is the same list object as the input's.
  static std::unique_ptr<VirtualCell> Copy(const VirtualCell& input);

  // "(x,y) - TypeName".
  std::string ToString() const;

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
  bool IsWall() const;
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

  static bool IsFloor(CellType type);
  static bool IsCorridorFloor(CellType type);
  static bool IsRoomFloor(CellType type);
  static bool IsDoor(CellType type);
  // Doors move; every other piece is static.
  static bool IsDynamic(CellType type);
};

}  // namespace DungeonGenerator
