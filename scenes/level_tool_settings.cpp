#include "scenes/level_tool_settings.h"

namespace Dreadmere {

nlohmann::ordered_json LevelToolSettings(const LevelSettings& s) {
  using Json = nlohmann::ordered_json;
  const Json generator = {{"MapWidth", s.width},
                          {"MapHeight", s.height},
                          {"seed", s.seed},
                          {"useSeed", true},
                          {"mapDimensionsType", "THREE_DEE"},
                          {"numberOfStoreys", 1}};
  Json stage;
  if (s.algorithm == LevelAlgorithm::BSP) {
    stage = {{"kind", "BSP"}, {"createStartAndEnd", true}, {"nSplits", s.bspSplits}, {"maxCorridorWidth", 1}};
  } else {
    const bool backtracker =
        s.digging == DungeonGenerator::DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker;
    stage = {{"kind", "Digging"},
             {"createStartAndEnd", true},
             {"algorithmChoice", backtracker ? "RecursiveBacktracker" : "HuntAndKill"},
             {"directionChangeModifier", s.directionChange},
             {"sparsenessModifier", s.sparseness},
             {"openDeadEndModifier", s.openDeadEnds},
             {"createRooms", s.rooms},
             {"minRooms", 1},
             {"maxRooms", s.maxRooms},
             {"minRoomWidth", 2},
             {"maxRoomWidth", 3},
             {"minRoomHeight", 2},
             {"maxRoomHeight", 3},
             {"doorsDensityModifier", 40}};
  }
  const Json interpreter = {{"kind", "Standard"},       {"drawDoors", true},
                            {"drawWallCorners", true},  {"useDirectionalFloors", true},
                            {"usePerimeter", true},     {"addCeilingToCorridors", true},
                            {"addCeilingToRooms", true}};
  const Json physical = {{"kind", "Meshes3D"}, {"enabledBatching", true}};
  return {{"generator", generator},
          {"virtualMapGenerator", stage},
          {"interpreter", interpreter},
          {"physicalMap", physical}};
}

}  // namespace Dreadmere
