#include "generation/digging_hunt_and_kill_algorithm.h"

#include "generation/digging_progress.h"
#include "generation/digging_visited_cell_index.h"
#include "generation/direction_picker.h"

namespace DungeonGenerator {

void HuntAndKillDiggingMapGeneratorAlgorithm::StartDigging(VirtualMap& map, CellLocation starting_location,
                                                           std::int32_t directionChangeModifier) {
  // Mirrors the map's visited and blocked lists so that each restart pick costs a logarithm
  // instead of a copy of the whole visited list.
  DiggingVisitedCellIndex restarts(map);
  map.MarkAsVisited(starting_location);
  restarts.AddVisited(starting_location);
  CellLocation current = starting_location;
  DirectionType previousDirection = DirectionType::North;

  while (!map.AllCellsVisited()) {
    DirectionPicker picker(map, current, directionChangeModifier, previousDirection);
    const DirectionType direction = picker.GetNextDirection(map, current);
    if (direction == DirectionType::None) {
      restarts.AddBlocked(current);
      current = restarts.PickRandomVisited(map, current);
      if (current.x == -1) {
        // Every visited position is boxed in: a new region starts, not joined to the old one.
        current = map.PickRandomUnvisitedLocation();
        map.MarkAsVisited(current);
        restarts.AddVisited(current);
      }
      continue;
    }
    current = map.CreateCorridor(current, direction, 1, false);
    map.FlagCellAsVisited(current);
    restarts.AddVisited(current);
    previousDirection = direction;
    ReportDigging(map);
  }
}

}  // namespace DungeonGenerator
