#include "generation/digging_recursive_backtracker_algorithm.h"

#include <vector>

#include "generation/digging_progress.h"
#include "generation/direction_picker.h"

namespace DungeonGenerator {

void RecursiveBacktrackerDiggingMapGeneratorAlgorithm::StartDigging(VirtualMap& map,
                                                                    CellLocation starting_location,
                                                                    std::int32_t directionChangeModifier) {
  map.MarkAsVisited(starting_location);
  std::vector<CellLocation> stack;
  CellLocation current = starting_location;
  DirectionType previousDirection = DirectionType::North;

  while (!map.AllCellsVisited()) {
    DirectionPicker picker(map, current, directionChangeModifier, previousDirection);
    const DirectionType direction = picker.GetNextDirection(map, current);
    if (direction == DirectionType::None) {
      if (stack.empty()) {
        current = map.PickRandomUnvisitedLocation();
        map.MarkAsVisited(current);
        continue;
      }
      current = stack.back();
      stack.pop_back();
      continue;
    }
    stack.push_back(current);
    current = map.CreateCorridor(current, direction, 1, false);
    map.FlagCellAsVisited(current);
    previousDirection = direction;
    ReportDigging(map);
  }
}

}  // namespace DungeonGenerator
