#include "interpretation/tile_conversion_pass.h"
#include "interpretation/tile_map_interpreter.h"

namespace DungeonGenerator {

void TileMapInterpreter::PerformSpecificConversions(VirtualMap& map, const Maps& /*maps*/,
                                                    std::int32_t /*storey*/) {
  ConvertEveryCellOnCopies(map, [this](VirtualMap& m, VirtualCell& cell) { ConvertSpecific(m, cell); });
}

void TileMapInterpreter::ConvertSpecific(VirtualMap& map, VirtualCell& cell) {
  const CellType type = cell.Type();
  if (VirtualCell::IsFloor(type)) {
    ConvertFloor(map, cell, true);
  } else if (VirtualCell::IsDoor(type)) {
    ConvertDoor(map, cell);
    // Only a wall is changed by this check; a door or an opened door passes unchanged.
    CheckWallRendering(map, cell);
    AddFillingFloors(map, cell);
  } else if (cell.IsWall()) {
    const bool perimeter = ConvertWall(map, cell);
    const bool built = CheckWallRendering(map, cell);
    if (!built) {
      ConvertRock(map, cell);
    } else if (!(perimeter && TileSettings().orientPerimeter)) {
      ConvertFixedWallOrientation(map, cell);
    }
    AddFillingFloors(map, cell);
  } else if (type == CellType::None) {
    const bool column = ConvertColumn(map, cell, true);
    const bool perimeterColumn = ConvertPerimeterColumn(map, cell);
    ConvertFixedWallOrientation(map, cell);
    if (!column && !perimeterColumn) ConvertRock(map, cell);
    if (perimeterColumn || !cell.IsFloor()) {
      AddFillingFloors(map, cell);
    } else {
      // A column position inside a room without walls around it: part of the room's floor.
      AddToCorrectRoom(map, cell.location);
      cell.SetType(CellType::RoomFloor);
      ConvertFloor(map, cell, true);
    }
  } else if (type == CellType::Rock) {
    ConvertRock(map, cell);
    AddFillingFloors(map, cell);
  }
  CheckOrientationRandomization(map, cell);
}

void TileMapInterpreter::ConvertFixedWallOrientation(const VirtualMap& /*map*/,
                                                     VirtualCell& conversion_cell) const {
  const TileMapInterpreterSettings& s = TileSettings();
  if (s.randomOrientations || s.useDirectionalFloors) return;
  // A cell without any piece has nothing to turn.
  if (conversion_cell.instances.empty()) return;
  conversion_cell.SetOrientation(DirectionType::North);
}

void TileMapInterpreter::AddFillingFloors(VirtualMap& map, VirtualCell& conversion_cell) {
  VirtualCell& c = conversion_cell;
  if (c.IsNone()) return;
  const CellType mainType = c.Type();
  const DirectionType mainDir = c.Orientation();
  const bool opening = c.IsDoor() || c.IsEmpty();
  bool refined = false;
  if (TileSettings().fillWithFloors) {
    if (CheckRoom(map, c.location)) {
      if (opening) AddToCorrectRoom(map, c.location);
      c.SetType(CellType::RoomFloor);
      if (opening) {
        ConvertDirectionalRoomFloor(map, c);
        refined = true;
      }
    } else {
      c.SetType(CellType::CorridorFloor);
      if (opening) {
        ConvertDirectionalCorridorFloor(map, c);
        refined = true;
      }
    }
  } else {
    // Without filling, only an opened passage needs ground to walk on.
    if (!c.IsEmpty()) return;
    c.SetType(CellType::CorridorFloor);
    ConvertDirectionalCorridorFloor(map, c);
    refined = true;
  }
  // Plain fillers stay plain; three-dimensional maps may stack a ceiling or a ladder here.
  ConvertFloor(map, c, refined);
  const CellType floorType = c.Type();
  const DirectionType floorDir = c.Orientation();
  c.SetType(mainType);
  c.SetOrientation(mainDir);
  c.AddCellInstance(floorType, floorDir);
}

}  // namespace DungeonGenerator
