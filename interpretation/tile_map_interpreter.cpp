/*
 * Turns the cells of every storey into tiles in ordered passes. ReadMaps first settles the open
 * passages of a storey and then runs its specific conversions; once all storeys are through, it
 * adds the stairways and, if the settings ask for it, the fake-3D look. The room helpers search
 * the map's rooms in list order, skip null entries and treat a map without a room list as having
 * no rooms.
 */
#include "interpretation/tile_map_interpreter.h"

#include <string>

#include "interpretation/tile_conversion_pass.h"
#include "model/errors.h"
#include "model/virtual_room.h"

namespace DungeonGenerator {

const TileMapInterpreterSettings& TileMapInterpreter::TileSettings() const { return RequireSettings(); }

void TileMapInterpreter::ReadMaps(const Maps& maps) {
  // The whole list is checked before the first conversion, so a null storey throws while every map
  // is still unchanged.
  for (std::size_t i = 0; i < maps.size(); ++i) {
    if (!maps[i]) throw ArgumentError("Storey " + std::to_string(i) + " has no map.", "maps");
  }
  const bool fake3D = TileSettings().useFake3DWalls;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    const auto storey = static_cast<std::int32_t>(i);
    PerformTilemapConversion(*maps[i], maps, storey);
    // The passage pass has already replaced the cells, so neighbour tests here see floor or rock
    // where passages were open.
    PerformSpecificConversions(*maps[i], maps, storey);
  }
  // Stairways look at converted storeys, so they come after every conversion.
  for (std::size_t i = 0; i < maps.size(); ++i)
    AddStairsToRooms(*maps[i], maps, static_cast<std::int32_t>(i));
  if (!fake3D) return;
  for (std::size_t i = 0; i < maps.size(); ++i) Fake3DEffect(*maps[i], maps, static_cast<std::int32_t>(i));
}

void TileMapInterpreter::PerformTilemapConversion(VirtualMap& map, const Maps& /*maps*/,
                                                  std::int32_t /*storey*/) {
  ConvertEveryCellOnCopies(map,
                           [this](VirtualMap& m, VirtualCell& cell) { ConvertTileIntersections(m, cell); });
}

void TileMapInterpreter::ConvertTileIntersections(VirtualMap& map, VirtualCell& conversion_cell) {
  if (!conversion_cell.IsEmpty()) return;
  const CellLocation l = conversion_cell.location;
  // Tested before the rooms, so a passage with no floor beside it becomes rock even inside a
  // room's rectangle.
  if (map.IsPassageRemovable(l)) {
    // No floor on any side: nothing to walk on here.
    conversion_cell.SetType(CellType::Rock);
  } else if (CheckRoom(map, l)) {
    AddToCorrectRoom(map, l);
    conversion_cell.SetType(CellType::RoomFloor);
  } else {
    conversion_cell.SetType(CellType::CorridorFloor);
  }
}

bool TileMapInterpreter::CheckRoom(const VirtualMap& map, CellLocation l) const {
  if (!map.rooms) return false;
  for (const auto& room : *map.rooms) {
    if (room && room->IsInRoom(l)) return true;
  }
  return false;
}

void TileMapInterpreter::AddToCorrectRoom(VirtualMap& map, CellLocation l) {
  if (!map.rooms) return;
  for (const auto& room : *map.rooms) {
    if (room && room->IsInRoom(l)) {
      room->cells.Add(l);
      return;
    }
  }
}

bool TileMapInterpreter::CheckRoomBorder(const VirtualMap& map, CellLocation l) const {
  if (!map.rooms) return false;
  for (const auto& room : *map.rooms) {
    if (room && room->IsInBorder(l)) return true;
  }
  return false;
}

// None and rock count as well, since the test excludes just two types.
bool TileMapInterpreter::ShouldBeFilled(CellType type) const {
  return type != CellType::CorridorFloor && type != CellType::RoomFloor;
}

}  // namespace DungeonGenerator
