// Dead-end opening: each dead end of the sparsified maze gets one roll, and on success is
// linked onward to a neighbouring part of the maze, which turns the perfect maze into one with
// loops.

#include "generation/digging_virtual_map_generator.h"
#include "generation/direction_picker.h"
#include "model/errors.h"
#include "model/random.h"

namespace DungeonGenerator {

void DiggingVirtualMapGenerator::OpenDeadEnds(VirtualMap& map) {
  if (openDeadEndModifier == 0) return;
  // The walk tests each position when it is reached, so a dead end linked by an earlier
  // opening in this walk is passed over without a draw.
  for (CellLocation l : map.DeadEndCellLocations()) {
    if (map.random().Next(1, 99) >= openDeadEndModifier) continue;
    CellLocation current = l;
    do {
      const DirectionType previous = map.CalculateDeadEndCorridorDirection(current);
      DirectionPicker picker(map, current, previous);
      const DirectionType d = picker.GetNextDirection(map, current);
      if (d == DirectionType::None) throw InvalidOperationError("Could not remove the dead end!");
      current = map.CreateCorridor(current, d, 1, false);
    } while (map.IsDeadEnd(current, false) && current != l);
  }
}

}  // namespace DungeonGenerator
