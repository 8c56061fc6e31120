#include "library/writers/storeys_dump.h"

#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/virtual_cell.h"
#include "model/virtual_room.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::VirtualMap;
using DungeonGenerator::VirtualRoom;

void WriteLocation(CompactJsonWriter& writer, CellLocation l) {
  writer.BeginLineArray();
  writer.Int(l.x);
  writer.Int(l.y);
  writer.EndLineArray();
}

template <class Locations>
void WriteLocations(CompactJsonWriter& writer, const Locations& locations) {
  writer.BeginLineArray();
  for (const CellLocation& l : locations) WriteLocation(writer, l);
  writer.EndLineArray();
}

void WriteRoom(CompactJsonWriter& writer, const VirtualRoom& room) {
  writer.BeginObject();
  writer.Key("sequentialId");
  writer.Int(room.sequentialId);
  writer.Key("leftCorner");
  WriteLocation(writer, room.leftCorner);
  writer.Key("Width");
  writer.Int(room.Width);
  writer.Key("Height");
  writer.Int(room.Height);
  writer.Key("cells");
  WriteLocations(writer, room.cells);
  writer.Key("doors");
  WriteLocations(writer, room.doors);
  writer.Key("corridorDoors");
  WriteLocations(writer, room.corridorDoors);
  writer.Key("roomDoors");
  WriteLocations(writer, room.roomDoors);
  writer.Key("doorsNumber");
  writer.Int(room.doorsNumber);
  writer.Key("corridorExit");
  writer.Int(room.corridorExit);
  writer.Key("connectedRoomsIds");
  writer.BeginLineArray();
  for (std::int32_t id : room.connectedRoomsIds) writer.Int(id);
  writer.EndLineArray();
  writer.EndObject();
}

// The grid nests four arrays deep (columns, cells, instances, type and direction) and so goes
// one column per line, unless no cell has an instance: then it is only three deep.
bool AnyCellHasInstances(const VirtualMap& map) {
  for (std::int32_t x = 0; x < map.Width(); ++x)
    for (std::int32_t y = 0; y < map.Height(); ++y)
      if (const DungeonGenerator::CellPtr cell = map.GetCell(x, y))
        if (!cell->GetCellInstances().empty()) return true;
  return false;
}

void WriteCells(CompactJsonWriter& writer, const VirtualMap& map) {
  const bool block = AnyCellHasInstances(map);
  block ? writer.BeginBlockArray() : writer.BeginLineArray();
  for (std::int32_t x = 0; x < map.Width(); ++x) {
    writer.BeginLineArray();
    for (std::int32_t y = 0; y < map.Height(); ++y) {
      writer.BeginLineArray();
      if (const DungeonGenerator::CellPtr cell = map.GetCell(x, y)) {
        for (const auto& instance : cell->GetCellInstances()) {
          writer.BeginLineArray();
          writer.String(DungeonGenerator::CellTypeName(instance->type));
          writer.String(DungeonGenerator::DirectionTypeName(instance->dir));
          writer.EndLineArray();
        }
      }
      writer.EndLineArray();
    }
    writer.EndLineArray();
  }
  block ? writer.EndBlockArray() : writer.EndLineArray();
}

}  // namespace

void WriteStoreyJson(CompactJsonWriter& writer, const VirtualMap& map) {
  writer.BeginObject();
  writer.Key("storey");
  writer.Int(map.storey_number);
  writer.Key("width");
  writer.Int(map.Width());
  writer.Key("height");
  writer.Int(map.Height());
  writer.Key("start");
  WriteLocation(writer, map.start);
  writer.Key("end");
  WriteLocation(writer, map.end);
  writer.Key("root");
  WriteLocation(writer, map.root);
  writer.Key("roomCells");
  WriteLocations(writer, map.roomCells);
  writer.Key("rooms");
  if (map.rooms) {
    writer.BeginBlockArray();
    for (const auto& room : *map.rooms) WriteRoom(writer, *room);
    writer.EndBlockArray();
  } else {
    writer.Null();
  }
  writer.Key("cells");
  WriteCells(writer, map);
  writer.EndObject();
}

void WriteStoreysDump(std::ostream& out, const StoreysDumpRun& run, std::string_view stage,
                      const std::function<void(CompactJsonWriter&)>& moreKeys) {
  CompactJsonWriter writer(out);
  writer.BeginObject();
  writer.Key("format");
  writer.String("korvane-dump/1");
  writer.Key("stage");
  writer.String(stage);
  writer.Key("seed");
  writer.Unsigned(run.seed);
  // [level, text] pairs nest two deep: the whole log is one line.
  writer.Key("log");
  writer.BeginLineArray();
  for (const base::LogEntry& entry : run.log) {
    writer.BeginLineArray();
    writer.String(base::LogLevelName(entry.level));
    writer.String(entry.text);
    writer.EndLineArray();
  }
  writer.EndLineArray();
  writer.Key("storeys");
  writer.BeginBlockArray();
  for (const auto& map : run.storeys) WriteStoreyJson(writer, *map);
  writer.EndBlockArray();
  if (moreKeys) moreKeys(writer);
  writer.EndObject();
  writer.Finish();
}

}  // namespace korvane_tool
