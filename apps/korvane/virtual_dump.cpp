#include "apps/korvane/virtual_dump.h"

#include "apps/korvane/compact_json_text.h"
#include "model/cell_type.h"
#include "model/direction_type.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::VirtualMap;
using DungeonGenerator::VirtualRoom;
using nlohmann::ordered_json;

ordered_json LocationJson(CellLocation l) { return ordered_json::array({l.x, l.y}); }

template <class Locations>
ordered_json LocationsJson(const Locations& locations) {
  ordered_json list = ordered_json::array();
  for (const CellLocation& l : locations) list.push_back(LocationJson(l));
  return list;
}

ordered_json RoomJson(const VirtualRoom& room) {
  ordered_json ids = ordered_json::array();
  for (std::int32_t id : room.connectedRoomsIds) ids.push_back(id);
  return ordered_json{{"sequentialId", room.sequentialId},
                      {"leftCorner", LocationJson(room.leftCorner)},
                      {"Width", room.Width},
                      {"Height", room.Height},
                      {"cells", LocationsJson(room.cells)},
                      {"doors", LocationsJson(room.doors)},
                      {"corridorDoors", LocationsJson(room.corridorDoors)},
                      {"roomDoors", LocationsJson(room.roomDoors)},
                      {"doorsNumber", room.doorsNumber},
                      {"corridorExit", room.corridorExit},
                      {"connectedRoomsIds", std::move(ids)}};
}

}  // namespace

ordered_json StoreyJson(const VirtualMap& map) {
  ordered_json storey;
  storey["storey"] = map.storey_number;
  storey["width"] = map.Width();
  storey["height"] = map.Height();
  storey["start"] = LocationJson(map.start);
  storey["end"] = LocationJson(map.end);
  storey["root"] = LocationJson(map.root);
  storey["roomCells"] = LocationsJson(map.roomCells);
  if (map.rooms) {
    ordered_json rooms = ordered_json::array();
    for (const auto& room : *map.rooms) rooms.push_back(RoomJson(*room));
    storey["rooms"] = std::move(rooms);
  } else {
    storey["rooms"] = nullptr;
  }
  ordered_json columns = ordered_json::array();
  for (std::int32_t x = 0; x < map.Width(); ++x) {
    ordered_json column = ordered_json::array();
    for (std::int32_t y = 0; y < map.Height(); ++y) {
      ordered_json instances = ordered_json::array();
      if (const DungeonGenerator::CellPtr cell = map.GetCell(x, y)) {
        for (const auto& instance : cell->GetCellInstances()) {
          instances.push_back(
              ordered_json::array({std::string(DungeonGenerator::CellTypeName(instance->type)),
                                   std::string(DungeonGenerator::DirectionTypeName(instance->dir))}));
        }
      }
      column.push_back(std::move(instances));
    }
    columns.push_back(std::move(column));
  }
  storey["cells"] = std::move(columns);
  return storey;
}

ordered_json VirtualDumpJson(const VirtualGenerationResult& result) {
  ordered_json dump;
  dump["format"] = "korvane-dump/1";
  dump["stage"] = "virtual";
  dump["seed"] = result.seed;
  ordered_json log = ordered_json::array();
  for (const engine::LogEntry& entry : result.log) {
    log.push_back(ordered_json::array({std::string(engine::LogLevelName(entry.level)), entry.text}));
  }
  dump["log"] = std::move(log);
  ordered_json storeys = ordered_json::array();
  for (const auto& map : result.storeys) storeys.push_back(StoreyJson(*map));
  dump["storeys"] = std::move(storeys);
  return dump;
}

std::string VirtualDumpText(const VirtualGenerationResult& result) {
  return CompactJsonText(VirtualDumpJson(result));
}

}  // namespace korvane_tool
