#include "apps/korvane/storey_picture.h"

#include "apps/korvane/picture_font.h"
#include "apps/korvane/picture_scale.h"
#include "apps/korvane/storey_layout.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::CellType;
using DungeonGenerator::VirtualCell;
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

engine::Color32 FloorColor(const VirtualMap& map, CellLocation l) {
  return map.IsInRoom(l) ? storey_colors::kRoomFloor : storey_colors::kCorridorFloor;
}

}  // namespace

engine::Color32 CellColor(const VirtualMap& map, CellLocation l) {
  const DungeonGenerator::CellPtr cell = CellOrNull(map, l);
  if (!cell) return storey_colors::kBackground;
  if (l == map.start) return storey_colors::kEntrance;
  if (l == map.end) return storey_colors::kExit;
  if (cell->IsDoor()) return storey_colors::kDoor;
  if (cell->IsFloor()) return cell->IsRoomFloor() ? storey_colors::kRoomFloor : storey_colors::kCorridorFloor;
  if (cell->IsWall())
    return cell->IsRoomWall() || cell->IsRoomDirectionalWall() ? storey_colors::kRoomWall
                                                               : storey_colors::kCorridorWall;
  if (cell->Type() == CellType::EmptyPassage) {
    // An open passage is floor only between two floors; in untouched rock it stays rock.
    const bool across = l.x % 2 == 1;  // x odd: the floors lie north and south
    const CellLocation a = across ? CellLocation(l.x, l.y - 1) : CellLocation(l.x - 1, l.y);
    const CellLocation b = across ? CellLocation(l.x, l.y + 1) : CellLocation(l.x + 1, l.y);
    if (IsFloorAt(map, a) && IsFloorAt(map, b)) return FloorColor(map, l);
    return storey_colors::kRock;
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
             FloorColor(map, n) == storey_colors::kRoomFloor;
    }
    if (wall) return map.IsOnRoomBorder(l) ? storey_colors::kRoomWall : storey_colors::kCorridorWall;
    if (open) return storey_colors::kRoomFloor;
  }
  return storey_colors::kRock;
}

int PixelsPerCellFor(const std::vector<std::shared_ptr<VirtualMap>>& storeys) {
  return DefaultPixelsPerCell(storeys);
}

engine::Image RenderStoreys(const std::vector<std::shared_ptr<VirtualMap>>& storeys, int pixelsPerCell) {
  return PaintStoreys(storeys, pixelsPerCell,
                      [](engine::Image& image, const VirtualMap& map, CellLocation l, int left, int top,
                         int size) { FillRect(image, left, top, size, size, CellColor(map, l)); });
}

}  // namespace korvane_tool
