#pragma once

// The settings the workbench page starts from when "korvane serve" is given no settings file: a
// small one-storey dug dungeon with rooms, interpreted by the standard interpreter and built as
// 3D meshes, with a fixed seed.

#include <string_view>

namespace korvane_tool {

inline constexpr std::string_view kDefaultWorkbenchSettings = R"({
  "generator": {
    "MapWidth": 8, "MapHeight": 6, "seed": 42, "useSeed": true,
    "mapDimensionsType": "THREE_DEE", "numberOfStoreys": 1, "multiStorey": false, "printTimings": false
  },
  "virtualMapGenerator": {
    "kind": "Digging",
    "createStartAndEnd": true, "algorithmChoice": "HuntAndKill",
    "createRooms": true, "minRooms": 1, "maxRooms": 3,
    "minRoomWidth": 2, "maxRoomWidth": 3, "minRoomHeight": 2, "maxRoomHeight": 3
  },
  "interpreter": { "kind": "Standard", "drawDoors": true },
  "physicalMap": { "kind": "Meshes3D", "createEntranceAndExit": true }
}
)";

}  // namespace korvane_tool
