/*
 * Maps each selection category to the list of cell types it stands for. GetCellTypes makes sure
 * the one shared dictionary exists on its first call and then only looks things up, returning a
 * reference into it. A further call of CreateSelectionDictionary replaces the dictionary; the
 * previous one is retired, not freed, so references handed out earlier stay valid but keep showing
 * the old lists.
 */
#include "model/selection_manager.h"

#include <mutex>
#include <string>

#include "model/errors.h"

namespace DungeonGenerator {

namespace {
using enum CellType;

// Dictionaries replaced by a rebuild; kept because callers may still hold their arrays.
std::vector<std::unique_ptr<SelectionManager::SelectionDictionary>>& RetiredDictionaries() {
  // Holds owning pointers, so growth of the vector moves the pointers and not the dictionaries
  // behind them. Nothing is removed here, so each rebuild keeps one more dictionary in memory.
  static std::vector<std::unique_ptr<SelectionManager::SelectionDictionary>> retired;
  return retired;
}
}  // namespace

std::unique_ptr<SelectionManager::SelectionDictionary>& SelectionManager::selectionDict() {
  static std::unique_ptr<SelectionDictionary> dict;
  return dict;
}

// Categories overlap: Door is in Doors, Rooms and Walkable. Only All follows the enumeration by
// itself; a new cell type has to be entered by hand in each other list it belongs to.
const SelectionManager::SelectionDictionary& SelectionManager::CreateSelectionDictionary() {
  auto dict = std::make_unique<SelectionDictionary>();
  std::vector<CellType> all;
  all.reserve(kCellTypeCount);
  // Relies on the cell types being numbered from 0 to kCellTypeCount - 1 without gaps.
  for (std::int32_t t = 0; t < kCellTypeCount; ++t) all.push_back(static_cast<CellType>(t));

  using S = SelectionObjectType;
  (*dict)[S::All] = std::move(all);
  (*dict)[S::Walls] = {RoomWall, CorridorWall, PerimeterWall};
  (*dict)[S::Rocks] = {Rock};
  (*dict)[S::Floors] = {CorridorFloor,  RoomFloor,      CorridorFloorU,  CorridorFloorI,  CorridorFloorL,
                        CorridorFloorT, CorridorFloorX, RoomFloorInside, RoomFloorBorder, RoomFloorCorner};
  (*dict)[S::Columns] = {CorridorColumn, RoomColumn, InsideRoomColumn, PassageColumn, PerimeterColumn};
  (*dict)[S::Ceilings] = {RoomCeiling, CorridorCeiling};
  (*dict)[S::Doors] = {Door, RoomDoor};
  (*dict)[S::Rooms] = {RoomWall,        RoomColumn,  RoomFloor, RoomFloorInside, RoomFloorBorder,
                       RoomFloorCorner, RoomCeiling, Door,      RoomDoor,        PassageColumn};
  (*dict)[S::Corridors] = {CorridorWall,   CorridorFloor,  CorridorFloorU, CorridorFloorI, CorridorFloorL,
                           CorridorFloorT, CorridorFloorX, CorridorColumn, CorridorCeiling};
  (*dict)[S::Walkable] = {RoomFloor,      RoomFloorInside, RoomFloorBorder, RoomFloorCorner, CorridorFloor,
                          CorridorFloorU, CorridorFloorI,  CorridorFloorL,  CorridorFloorT,  CorridorFloorX,
                          Door,           RoomDoor};
  (*dict)[S::Unwalkable] = {Rock,       RoomWall,      CorridorWall,  CorridorColumn, InsideRoomColumn,
                            RoomColumn, PassageColumn, PerimeterWall, PerimeterColumn};
  (*dict)[S::RoomFloors] = {RoomFloor};
  (*dict)[S::CorridorFloors] = {CorridorFloor,  CorridorFloorU, CorridorFloorI,
                                CorridorFloorL, CorridorFloorT, CorridorFloorX};
  (*dict)[S::RoomColumns] = {RoomColumn};
  (*dict)[S::CorridorColumns] = {CorridorColumn};
  (*dict)[S::InsideRoomColumns] = {InsideRoomColumn};
  (*dict)[S::PassageColumns] = {PassageColumn};
  (*dict)[S::RoomCeilings] = {RoomCeiling};
  (*dict)[S::CorridorCeilings] = {CorridorCeiling};
  (*dict)[S::RoomWalls] = {RoomWall};
  (*dict)[S::CorridorWalls] = {CorridorWall};
  (*dict)[S::Perimeter] = {PerimeterWall, PerimeterColumn};
  (*dict)[S::Ladders] = {Ladder, Ladder2};

  std::unique_ptr<SelectionDictionary>& stored = selectionDict();
  // The old dictionary has to move out before the assignment below, which would otherwise destroy
  // it together with the vectors that callers refer to.
  if (stored) RetiredDictionaries().push_back(std::move(stored));
  stored = std::move(dict);
  return *stored;
}

const std::vector<CellType>& SelectionManager::GetCellTypes(SelectionObjectType selection_type) {
  // Built once even when generations on several threads ask first at the same time.
  static std::once_flag built;
  std::call_once(built, [] {
    // A dictionary already made by a direct call is kept.
    if (!selectionDict()) CreateSelectionDictionary();
  });
  const SelectionDictionary& dict = *selectionDict();
  auto it = dict.find(selection_type);
  // A category without an entry, such as a stray number cast to the enumeration, throws instead of
  // yielding an empty list.
  if (it == dict.end()) {
    throw OutOfRangeError("The given key was not present in the dictionary: selection category " +
                          std::to_string(static_cast<std::int32_t>(selection_type)) + ".");
  }
  return it->second;
}

}  // namespace DungeonGenerator
