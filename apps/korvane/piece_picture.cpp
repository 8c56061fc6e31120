/*
 * Picks one colour for each grid cell of the interpreted storeys and hands that choice to the
 * shared storey painter. RenderPieceStoreys passes PieceCellColor as a callback; it selects one of
 * the cell's instances and looks up that instance's kind in a fixed table through PieceColor.
 * Cells with nothing to show take the same background colour as the virtual picture.
 */
#include "apps/korvane/piece_picture.h"

#include <array>

#include "apps/korvane/storey_layout.h"
#include "apps/korvane/storey_picture.h"
#include "model/virtual_cell.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::CellType;
using DungeonGenerator::VirtualMap;

// Indexed by the kind's value.
constexpr std::array<engine::Color32, DungeonGenerator::kCellTypeCount> kPieceColors = {{
    {16, 16, 16, 255},     // EmptyPassage (nothing built)
    {90, 90, 90, 255},     // Border
    {70, 80, 110, 255},    // CorridorWall
    {130, 80, 40, 255},    // RoomWall
    {240, 150, 20, 255},   // Door
    {250, 190, 60, 255},   // RoomDoor
    {150, 40, 150, 255},   // PerimeterWall
    {0, 0, 0, 255},        // None (nothing built)
    {48, 44, 40, 255},     // Rock
    {200, 200, 200, 255},  // CorridorFloor
    {230, 205, 150, 255},  // RoomFloor
    {170, 210, 230, 255},  // CorridorFloorU
    {190, 230, 190, 255},  // CorridorFloorI
    {230, 230, 170, 255},  // CorridorFloorL
    {230, 190, 210, 255},  // CorridorFloorT
    {210, 180, 240, 255},  // CorridorFloorX
    {240, 220, 180, 255},  // RoomFloorInside
    {220, 180, 120, 255},  // RoomFloorBorder
    {200, 160, 100, 255},  // RoomFloorCorner
    {40, 60, 120, 255},    // CorridorWallO
    {50, 80, 150, 255},    // CorridorWallU
    {60, 100, 170, 255},   // CorridorWallI
    {70, 120, 190, 255},   // CorridorWallL
    {80, 140, 210, 255},   // CorridorWallT
    {90, 160, 230, 255},   // CorridorWallX
    {120, 60, 20, 255},    // RoomWallU
    {100, 50, 20, 255},    // RoomWallO
    {140, 70, 30, 255},    // RoomWallI
    {160, 90, 40, 255},    // RoomWallL
    {180, 100, 50, 255},   // RoomWallT
    {200, 120, 60, 255},   // RoomWallX
    {120, 130, 140, 255},  // CorridorCeiling
    {160, 140, 120, 255},  // RoomCeiling
    {35, 40, 60, 255},     // CorridorColumn
    {70, 40, 20, 255},     // RoomColumn
    {110, 90, 70, 255},    // InsideRoomColumn
    {160, 100, 10, 255},   // PassageColumn
    {100, 20, 100, 255},   // PerimeterColumn
    {40, 200, 70, 255},    // Ladder
    {20, 140, 50, 255},    // Ladder2
    {80, 100, 120, 255},   // Fake3D_Corridor_WallAbove
    {100, 120, 140, 255},  // Fake3D_Corridor_WallFront
    {150, 100, 70, 255},   // Fake3D_Room_WallAbove
    {170, 120, 90, 255},   // Fake3D_Room_WallFront
    {220, 120, 10, 255},   // DoorVertical
    {200, 100, 0, 255},    // DoorHorizontalBottom
}};

// Both kinds have rows in the colour table, yet they count as nothing built here, so a cell
// holding only these ends up as background.
bool IsNothing(CellType type) { return type == CellType::None || type == CellType::EmptyPassage; }

}  // namespace

// The row order of the table must follow the enum's values: value 4 reads the fifth row, {240,
// 150, 20}. A value beyond the table gets the background instead of an out-of-bounds read.
engine::Color32 PieceColor(CellType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kPieceColors.size() ? kPieceColors[index] : storey_colors::kBackground;
}

// Goes over the instances twice, because a ladder must win wherever it stands in the list. A cell
// holding CorridorFloor and then Ladder comes out as the ladder's {40, 200, 70}, not the floor's
// grey.
engine::Color32 PieceCellColor(const VirtualMap& map, CellLocation l) {
  const DungeonGenerator::CellPtr cell = map.GetCell(l.x, l.y);
  if (cell == nullptr) return storey_colors::kBackground;
  const auto& instances = cell->GetCellInstances();
  for (const auto& instance : instances)
    if (instance->type == CellType::Ladder || instance->type == CellType::Ladder2)
      return PieceColor(instance->type);
  // Order decides here: with None first and RoomCeiling second, the None is skipped and the
  // ceiling's colour is returned.
  for (const auto& instance : instances)
    if (!IsNothing(instance->type)) return PieceColor(instance->type);
  return storey_colors::kBackground;
}

engine::Image RenderPieceStoreys(const std::vector<std::shared_ptr<VirtualMap>>& storeys, int pixelsPerCell) {
  return PaintStoreyCells(storeys, pixelsPerCell, PieceCellColor);
}

}  // namespace korvane_tool
