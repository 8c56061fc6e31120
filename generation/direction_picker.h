#pragma once

// One heading decision of the digging algorithms (and of dead-end linking): the open candidate
// headings around a floor position, and a percentage roll that decides whether to keep going
// the same way. Built, asked once, dropped; it draws from its map's generation context.

#include <cstdint>
#include <string>
#include <vector>

#include "generation/direction_list.h"
#include "model/cell_location.h"
#include "model/direction_type.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class DirectionPicker {
 public:
  // When set, dead ends could be linked towards rock as well. Nothing sets it.
  static inline bool LINK_DEAD_ENDS_PASSING_ON_ROCKS = false;

  // Digging: the candidates are the unvisited neighbouring floor positions. No draws.
  DirectionPicker(const VirtualMap& map, CellLocation location, std::int32_t changeDirectionModifier,
                  DirectionType previousDirection);
  // Linking: the candidates are the neighbouring floor positions that are not rock, and the
  // previous heading is always turned away from when another is open. No draws.
  DirectionPicker(const VirtualMap& map, CellLocation location, DirectionType previousDirection);

  // In the order of the map's direction list.
  DirectionList directionsPicked;
  std::int32_t ChangeDirectionModifier = 0;
  DirectionType PreviousDirection = DirectionType::None;
  CellLocation PreviousLocation;

  bool HasNextDirection() const { return !directionsPicked.empty(); }
  // The chosen heading, or None (location is then listed as blocked in the map). Draws nothing
  // for one candidate, the change roll when the previous heading is among several, and one pick
  // among the rest unless the roll kept the previous heading.
  DirectionType GetNextDirection(VirtualMap& map, CellLocation location);
  // One draw: true with ChangeDirectionModifier percent.
  bool MustChangeDirection() const;

  std::string ToString() const;

 private:
  // The random source of the map the picker was built on.
  Random* random_;
};

}  // namespace DungeonGenerator
