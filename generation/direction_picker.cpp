/*
 * Settles one step of a walk: a constructor filters the map's directions down to the open
 * candidates around a location, then GetNextDirection weighs PreviousDirection against the change
 * roll. The constructors differ in the filter and in the modifier, which linking fixes at 100. A
 * pick can shrink directionsPicked, so each decision needs a new picker.
 */
#include "generation/direction_picker.h"

#include <algorithm>

#include "model/random.h"

namespace DungeonGenerator {

DirectionPicker::DirectionPicker(const VirtualMap& map, CellLocation location,
                                 std::int32_t changeDirectionModifier, DirectionType previousDirection)
    : ChangeDirectionModifier(changeDirectionModifier),
      PreviousDirection(previousDirection),
      PreviousLocation(location),
      random_(&map.random()) {
  directionsPicked.reserve(map.directions.size());
  for (DirectionType d : map.directions) {
    if (map.HasUnvisitedAdjacentCellInDirection(location, d)) directionsPicked.push_back(d);
  }
}

DirectionPicker::DirectionPicker(const VirtualMap& map, CellLocation location,
                                 DirectionType previousDirection)
    : ChangeDirectionModifier(100),
      PreviousDirection(previousDirection),
      PreviousLocation(location),
      random_(&map.random()) {
  directionsPicked.reserve(map.directions.size());
  for (DirectionType d : map.directions) {
    if (map.HasAdjacentCellInDirection(location, d) &&
        (LINK_DEAD_ENDS_PASSING_ON_ROCKS || !map.AdjacentCellInDirectionIsRock(location, d))) {
      directionsPicked.push_back(d);
    }
  }
}

DirectionType DirectionPicker::GetNextDirection(VirtualMap& map, CellLocation location) {
  // The candidates were fixed at construction, so location matters only for this blocked entry and
  // should match the one given there.
  if (directionsPicked.empty()) {
    map.visitedAndBlockedCells.Add(location);
    return DirectionType::None;
  }
  if (directionsPicked.size() == 1) return directionsPicked.front();

  const auto previous = std::find(directionsPicked.begin(), directionsPicked.end(), PreviousDirection);
  if (previous != directionsPicked.end()) {
    if (!MustChangeDirection()) return PreviousDirection;
    // There were at least two candidates, so the range below is not empty.
    directionsPicked.erase(previous);
  }
  const std::int32_t i = map.random().Next(0, static_cast<std::int32_t>(directionsPicked.size()) - 1);
  return directionsPicked[static_cast<std::size_t>(i)];
}

// At 100 each draw from 0 to 99 is below the modifier and forces a turn; at 0 none does. The draw
// is spent either way.
bool DirectionPicker::MustChangeDirection() const { return random_->Next(0, 99) < ChangeDirectionModifier; }

std::string DirectionPicker::ToString() const {
  return "At loc " + PreviousLocation.ToString() + " coming from " +
         std::string(DirectionTypeName(PreviousDirection)) + " that can go to " +
         std::to_string(directionsPicked.size()) + " direction";
}

}  // namespace DungeonGenerator
