/*
 * Looks for a place for one stairway between a storey and the one below, and cuts it into both
 * maps. A place is a pair of room floor positions, one tile step apart, that passes the same tests
 * on both storeys; the first pair found is used, and without one nothing changes. The maps must
 * already be converted, since ceilings added by the conversion are removed here.
 */
#include "interpretation/map_interpreter_base.h"
#include "model/selection_object_type.h"

namespace DungeonGenerator {

namespace {

bool IsRoomFloorAt(const VirtualMap& map, CellLocation l) {
  if (map.LocationIsOutsideBounds(l)) return false;
  const CellPtr cell = map.GetCell(l);
  return cell != nullptr && cell->IsRoomFloor();
}

// ConvertFloor puts ladders and their openings at these two positions, so stairways keep off both
// on either storey.
bool IsLadderOpening(const VirtualMap& map, CellLocation l) { return l == map.start || l == map.end; }

// Both positions are plain room floor of one room, away from doors, on this storey.
bool FitsStairway(const VirtualMap& map, CellLocation l, CellLocation n) {
  // The floor tests run first and fail on a missing cell, so once this returns true the caller can
  // use both cells without a null check.
  return IsRoomFloorAt(map, l) && IsRoomFloorAt(map, n) && map.CellsAreInTheSameRoom(l, n) &&
         !map.HasAdjacentDoor(l) && !map.HasAdjacentDoor(n);
}

}  // namespace

void MapInterpreterBase::AddStairsToRooms(VirtualMap& currentMap,
                                          const std::vector<std::shared_ptr<VirtualMap>>& maps,
                                          std::int32_t storey) {
  // Storey 0 has nothing below it; storey 2 is joined to maps[1].
  if (storey <= 0 || static_cast<std::size_t>(storey) > maps.size() || !maps[storey - 1]) return;
  VirtualMap& below = *maps[storey - 1];
  const std::int32_t s = TileSeparationSteps();
  for (const CellLocation l : currentMap.roomCells) {
    if (IsLadderOpening(currentMap, l)) continue;
    for (const DirectionType d : kDirections) {
      const CellLocation n = VirtualMap::GetNeighbourCellLocationAtStep(l, d, s);
      if (currentMap.LocationIsOutsideBounds(n) || IsLadderOpening(currentMap, n)) continue;
      if (!FitsStairway(currentMap, l, n)) continue;
      if (IsLadderOpening(below, l) || IsLadderOpening(below, n) || !FitsStairway(below, l, n)) continue;
      // The stairs start at l and rise towards n.
      below.GetCell(l)->AddCellInstance(CellType::Ladder2, d);
      below.GetCell(l)->RemoveCellInstancesOfTypesInSelection(SelectionObjectType::Ceilings);
      below.GetCell(n)->RemoveCellInstancesOfTypesInSelection(SelectionObjectType::Ceilings);
      // The floors above go together with the ceilings below, so that the stairs pass through an
      // opening at both positions.
      currentMap.GetCell(l)->RemoveCellInstancesOfTypesInSelection(SelectionObjectType::Floors);
      currentMap.GetCell(n)->RemoveCellInstancesOfTypesInSelection(SelectionObjectType::Floors);
      ++nStairs;
      return;
    }
  }
}

}  // namespace DungeonGenerator
