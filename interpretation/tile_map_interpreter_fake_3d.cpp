#include "interpretation/tile_conversion_pass.h"
#include "interpretation/tile_map_interpreter.h"

namespace DungeonGenerator {

namespace {

// The kind seen from above: a top face when the tile below it (South) is closed or rock, a
// front face when it is open.
CellType Fake3DWallKind(bool roomPiece, bool frontFace) {
  if (roomPiece) return frontFace ? CellType::Fake3D_Room_WallFront : CellType::Fake3D_Room_WallAbove;
  return frontFace ? CellType::Fake3D_Corridor_WallFront : CellType::Fake3D_Corridor_WallAbove;
}

}  // namespace

void TileMapInterpreter::Fake3DEffect(VirtualMap& map, const Maps& /*maps*/, std::int32_t /*storey*/) {
  ConvertEveryCellOnCopies(map, [this](VirtualMap& m, VirtualCell& cell) { ConvertFake3DEffect(m, cell); });
}

void TileMapInterpreter::ConvertFake3DEffect(const VirtualMap& map, VirtualCell& conversion_cell) const {
  VirtualCell& c = conversion_cell;
  if (c.IsColumn() || c.IsWall()) {
    const CellLocation south = VirtualMap::GetNeighbourCellLocation(c.location, DirectionType::South);
    const CellPtr below = map.LocationIsOutsideBounds(south) ? nullptr : map.GetCell(south);
    const bool frontFace = below != nullptr && !below->IsColumn() && !below->IsWall() && !below->IsRock();
    c.SetType(Fake3DWallKind(c.IsRoom(), frontFace));
    c.SetOrientation(DirectionType::West);
  } else if (c.IsDoor()) {
    c.SetType(c.IsHorizontal() ? CellType::DoorHorizontalBottom : CellType::DoorVertical);
  }
}

}  // namespace DungeonGenerator
