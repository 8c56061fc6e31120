#include "library/writers/storey_cell_class.h"

#include "model/cell_type.h"
#include "model/virtual_cell.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::CellType;
using DungeonGenerator::VirtualMap;

DungeonGenerator::CellPtr CellOrNull(const VirtualMap& map, CellLocation l) {
  if (map.LocationIsOutsideBounds(l)) return nullptr;
  return map.GetCell(l);
}

bool IsFloorAt(const VirtualMap& map, CellLocation l) {
  const DungeonGenerator::CellPtr cell = CellOrNull(map, l);
  return cell && cell->IsFloor();
}

bool IsWallAt(const VirtualMap& map, CellLocation l) {
  const DungeonGenerator::CellPtr cell = CellOrNull(map, l);
  return cell && (cell->IsWall() || cell->IsDoor());
}

StoreyCellClass FloorClass(const VirtualMap& map, CellLocation l) {
  return map.IsInRoom(l) ? StoreyCellClass::RoomFloor : StoreyCellClass::CorridorFloor;
}

}  // namespace

StoreyCellClass ClassifyStoreyCell(const VirtualMap& map, CellLocation l) {
  const DungeonGenerator::CellPtr cell = CellOrNull(map, l);
  if (!cell) return StoreyCellClass::Outside;
  if (l == map.start) return StoreyCellClass::Entrance;
  if (l == map.end) return StoreyCellClass::Exit;
  if (cell->IsDoor()) return StoreyCellClass::Door;
  if (cell->IsFloor())
    return cell->IsRoomFloor() ? StoreyCellClass::RoomFloor : StoreyCellClass::CorridorFloor;
  if (cell->IsWall())
    return cell->IsRoomWall() || cell->IsRoomDirectionalWall() ? StoreyCellClass::RoomWall
                                                               : StoreyCellClass::CorridorWall;
  if (cell->Type() == CellType::EmptyPassage) {
    // An open passage is floor only between two floors; in untouched rock it stays rock.
    const bool across = l.x % 2 == 1;  // x odd: the floors lie north and south
    const CellLocation a = across ? CellLocation(l.x, l.y - 1) : CellLocation(l.x - 1, l.y);
    const CellLocation b = across ? CellLocation(l.x, l.y + 1) : CellLocation(l.x + 1, l.y);
    if (IsFloorAt(map, a) && IsFloorAt(map, b)) return FloorClass(map, l);
    return StoreyCellClass::Rock;
  }
  if (cell->IsNone() && l.x % 2 == 0 && l.y % 2 == 0) {
    // A column position shows the wall it joins, or the floor it lies in.
    bool wall = false;
    bool open = true;
    for (const CellLocation n : VirtualMap::GetAllNeighbours(l)) {
      const DungeonGenerator::CellPtr neighbour = CellOrNull(map, n);
      if (!neighbour) continue;
      wall = wall || IsWallAt(map, n);
      open = open && neighbour->Type() == CellType::EmptyPassage &&
             FloorClass(map, n) == StoreyCellClass::RoomFloor;
    }
    if (wall) return map.IsOnRoomBorder(l) ? StoreyCellClass::RoomWall : StoreyCellClass::CorridorWall;
    if (open) return StoreyCellClass::RoomFloor;
  }
  return StoreyCellClass::Rock;
}

}  // namespace korvane_tool
