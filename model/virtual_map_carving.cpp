// Corridor carving and walls: the operations through which the generators change a map.

#include <string>

#include "base/log.h"
#include "model/errors.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

namespace {
// Marks what digging may overwrite; floors of any kind fall outside it.
bool IsRockOrNone(CellType type) { return type == CellType::Rock || type == CellType::None; }
}  // namespace

// Takes the one-door setting from the default context, whereas CreateCorridor passes that of its
// own map.
bool VirtualMap::CheckDoorCreation(std::int32_t count, std::int32_t range) {
  return CheckDoorCreation(count, range, GenerationContext::Default().oneDoorPerCorridor());
}

// With one door per corridor only the middle lane passes: lane 1 of 3, lane 2 of 4, lane 0 of 1.
bool VirtualMap::CheckDoorCreation(std::int32_t count, std::int32_t range, bool oneDoorPerCorridor) {
  return !oneDoorPerCorridor || count == range / 2;
}

// Closes side e of floor position x unless corridor floor lies beyond it, two grid steps away.
// Only an empty passage turns into a wall, so doors and room walls stay.
void VirtualMap::ApplySideRule(CellLocation x, DirectionType e) {
  const CellLocation beyond = GetNeighbourCellLocationAtStep(x, e, 2);
  if (!LocationIsOutsideBounds(beyond) && TypeAt(beyond) == CellType::CorridorFloor) return;
  const std::size_t passage = IndexAt(GetNeighbourCellLocation(x, e));
  if (cells.pieces().MainType(passage) == static_cast<std::uint8_t>(CellType::EmptyPassage))
    cells.pieces().SetMainType(passage, CellType::CorridorWall);
}

// Digs one step in the given direction, in parallel lanes two grid steps apart to the right of the
// start. The result is the far end of the last, rightmost lane, which is the lane of the start
// only at width 1.
CellLocation VirtualMap::CreateCorridor(CellLocation zero_starting_location, DirectionType direction,
                                        std::int32_t corridor_width, bool makeDoor) {
  // A width below one would carve nothing and leave no end to return; the lane fitting below
  // would never stop for it either.
  if (corridor_width < 1) throw ArgumentError("Corridor width must be at least 1", "corridor_width");

  const CellLocation s = zero_starting_location;
  const DirectionType right = GetDirectionClockwise(direction, 1);
  const DirectionType left = GetDirectionClockwise(direction, -1);
  const DirectionType back = GetDirectionClockwise(direction, nDirections_ / 2);

  // Width 3 puts the outermost lane 4 grid steps to the right; if that is outside the map, width 2
  // is tried with 2 steps.
  std::int32_t w = corridor_width;
  // At one lane the outermost lane starts at S itself, so the fitting stops there.
  while (w > 1 && LocationIsOutsideBounds(GetNeighbourCellLocationAtStep(s, right, 2 * (w - 1)))) {
    base::Log::Warning("Decreasing corridor width to due to out of bounds problems!");
    --w;
  }

  CellPieces& pieces = cells.pieces();
  // VirtualCell::SetType on the arrays: a cell without a piece gets one.
  const auto setType = [&pieces](std::size_t index, CellType t) {
    if (pieces.HasPiece(index))
      pieces.SetMainType(index, t);
    else
      pieces.AppendPiece(index, t, DirectionType::None);
  };
  CellLocation b;
  for (std::int32_t i = 0; i < w; ++i) {
    const CellLocation a = GetNeighbourCellLocationAtStep(s, right, 2 * i);
    const std::size_t laneStart = IndexAt(a);
    // Room floor and existing corridor floor keep their type, so a corridor can run through a
    // room.
    if (IsRockOrNone(TypeAt(a))) setType(laneStart, CellType::CorridorFloor);

    b = GetTargetLocation(a, direction);
    const std::size_t laneEnd = IndexAt(b);
    if (IsRockOrNone(TypeAt(b))) setType(laneEnd, CellType::CorridorFloor);

    const CellLocation passageAt = GetNeighbourCellLocation(a, direction);
    const std::size_t passage = IndexAt(passageAt);
    const CellType passageType = TypeAt(passageAt);
    // A passage that is already open or holds a door matches neither branch, so its ends are not
    // connected a second time.
    if (passageType == CellType::CorridorWall) {
      setType(passage, CellType::EmptyPassage);
      ConnectCells(a, b);
    } else if (passageType == CellType::RoomWall && makeDoor &&
               CheckDoorCreation(i, w, context_->oneDoorPerCorridor())) {
      setType(passage, CellType::Door);
      pieces.SetMainDir(passage, direction);
      ConnectCells(a, b);
    }

    // Only the outer sides are closed: right of the last lane, left of the first, behind a and
    // ahead of b. Passages between lanes are left alone, and an end inside a room is skipped.
    const bool aOutsideRooms = !IsInRoom(a);
    const bool bOutsideRooms = !IsInRoom(b);
    if (aOutsideRooms) {
      if (i == w - 1) ApplySideRule(a, right);
      if (i == 0) ApplySideRule(a, left);
    }
    if (bOutsideRooms) {
      if (i == w - 1) ApplySideRule(b, right);
      if (i == 0) ApplySideRule(b, left);
    }
    if (aOutsideRooms) ApplySideRule(a, back);
    if (bOutsideRooms) ApplySideRule(b, direction);
  }
  return b;
}

// A room wall keeps its type; any other passage, doors included, becomes corridor wall. Without
// the disconnection the distance and path walks would still cross it.
void VirtualMap::CreateWall(CellLocation location, DirectionType direction) {
  VirtualCell passage = CellAt(GetNeighbourCellLocation(location, direction));
  if (passage.Type() != CellType::RoomWall) passage.SetType(CellType::CorridorWall);
  DisconnectCells(location, GetTargetLocation(location, direction));
}

}  // namespace DungeonGenerator
