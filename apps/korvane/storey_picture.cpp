#include "apps/korvane/storey_picture.h"

#include "apps/korvane/picture_font.h"
#include "apps/korvane/picture_scale.h"
#include "apps/korvane/storey_layout.h"
#include "library/writers/storey_cell_class.h"

namespace korvane_tool {

using DungeonGenerator::CellLocation;
using DungeonGenerator::VirtualMap;

engine::Color32 CellColor(const VirtualMap& map, CellLocation l) {
  switch (ClassifyStoreyCell(map, l)) {
    case StoreyCellClass::Outside:
      return storey_colors::kBackground;
    case StoreyCellClass::Rock:
      return storey_colors::kRock;
    case StoreyCellClass::CorridorFloor:
      return storey_colors::kCorridorFloor;
    case StoreyCellClass::RoomFloor:
      return storey_colors::kRoomFloor;
    case StoreyCellClass::CorridorWall:
      return storey_colors::kCorridorWall;
    case StoreyCellClass::RoomWall:
      return storey_colors::kRoomWall;
    case StoreyCellClass::Door:
      return storey_colors::kDoor;
    case StoreyCellClass::Entrance:
      return storey_colors::kEntrance;
    case StoreyCellClass::Exit:
      return storey_colors::kExit;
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
