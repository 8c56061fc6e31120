#include "generation/digging_virtual_map_generator.h"

#include <iostream>
#include <memory>

#include "generation/digging_hunt_and_kill_algorithm.h"
#include "generation/digging_recursive_backtracker_algorithm.h"
#include "generation/digging_room_generator.h"

namespace DungeonGenerator {

namespace {

// Any choice other than HuntAndKill gives the recursive backtracker.
std::unique_ptr<DiggingMapGeneratorAlgorithm> MakeAlgorithm(DiggingMapGeneratorAlgorithmChoice choice) {
  if (choice == DiggingMapGeneratorAlgorithmChoice::HuntAndKill) {
    return std::make_unique<HuntAndKillDiggingMapGeneratorAlgorithm>();
  }
  return std::make_unique<RecursiveBacktrackerDiggingMapGeneratorAlgorithm>();
}

}  // namespace

void DiggingVirtualMapGenerator::GenerateWithAlgorithm(VirtualMap& map, VirtualMap* vmapBelow) {
  map.ResetToRocks();
  // Digging lists every floor position as visited and nearly every one as blocked: room for
  // them all up front spares the lists' regrowth copies (untouched pages cost no memory).
  const std::size_t floors = map.floorCells.size();
  map.visitedCells.Reserve(map.visitedCells.size() + floors);
  map.visitedAndBlockedCells.Reserve(map.visitedAndBlockedCells.size() + floors);
  // An upper storey grows from where the storey below ends, so the stairs meet.
  const CellLocation start = vmapBelow != nullptr ? vmapBelow->end : map.PickRandomUnvisitedLocation();
  MakeAlgorithm(algorithmChoice)->StartDigging(map, start, directionChangeModifier);

  Sparsify(map, vmapBelow);
  if (verbose) std::cout << "Sparsified!" << std::endl;
  OpenDeadEnds(map);
  if (verbose) std::cout << "Opened dead ends!" << std::endl;
  if (createRooms) {
    CreateRooms(map);
    if (verbose) std::cout << "Added rooms!" << std::endl;
  }
}

void DiggingVirtualMapGenerator::CreateRooms(VirtualMap& map) {
  // Lives for one call, so maxima it lowers for a small map do not flow back into this generator's
  // settings.
  DiggingRoomGenerator roomGenerator;
  roomGenerator.SetParameters(minRooms, maxRooms, minRoomWidth, maxRoomWidth, minRoomHeight, maxRoomHeight,
                              forceRoomTransversal, doorsDensityModifier);
  roomGenerator.CreateRooms(map);
}

}  // namespace DungeonGenerator
