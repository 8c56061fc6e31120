/*
 * Copies the component's digging and room settings into the generator it holds, and repairs room
 * ranges whose maximum lies below the minimum.
 */
#include "components/digging_virtual_map_generator_behaviour.h"

namespace DungeonGenerator {

void DiggingVirtualMapGeneratorBehaviour::InitialiseInstance() {
  // A generator from an earlier call is kept and only its settings are overwritten.
  if (!virtualMapGenerator) virtualMapGenerator.emplace();
  DiggingVirtualMapGenerator& generator = *virtualMapGenerator;
  generator.algorithmChoice = algorithmChoice;
  generator.directionChangeModifier = directionChangeModifier;
  generator.sparsenessModifier = sparsenessModifier;
  generator.openDeadEndModifier = openDeadEndModifier;
  generator.createRooms = createRooms;
  generator.minRooms = minRooms;
  generator.maxRooms = maxRooms;
  generator.minRoomWidth = minRoomWidth;
  generator.maxRoomWidth = maxRoomWidth;
  generator.minRoomHeight = minRoomHeight;
  generator.maxRoomHeight = maxRoomHeight;
  generator.forceRoomTransversal = forceRoomTransversal;
  generator.doorsDensityModifier = doorsDensityModifier;
  // The common settings go in last, once the generator surely exists.
  VirtualMapGeneratorBehaviourOf<DiggingVirtualMapGenerator>::InitialiseInstance();
}

void DiggingVirtualMapGeneratorBehaviour::ForceCommonSenseOptions() {
  VirtualMapGeneratorBehaviourOf<DiggingVirtualMapGenerator>::ForceCommonSenseOptions();
  // The minimum wins: minRooms 10 with maxRooms 4 becomes 10 to 10. Only the component's fields
  // change here; the generator sees them at the next InitialiseInstance.
  if (maxRooms < minRooms) maxRooms = minRooms;
  if (maxRoomHeight < minRoomHeight) maxRoomHeight = minRoomHeight;
  if (maxRoomWidth < minRoomWidth) maxRoomWidth = minRoomWidth;
}

}  // namespace DungeonGenerator
