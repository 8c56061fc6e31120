// The one file of the library that reads the model's storey storage: it copies a storey into the
// plain values of korvane::Storey, so the public types stay the same whatever the storage is.

#include "library/internal.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/virtual_cell.h"
#include "model/virtual_room.h"

namespace korvane {

namespace {

GridPosition Grid(DungeonGenerator::CellLocation l) { return GridPosition{l.x, l.y}; }

// A template, so that connection, cell and door lists can each be passed in whatever container the
// model uses.
template <typename Locations>
std::vector<GridPosition> Grids(const Locations& locations) {
  std::vector<GridPosition> out;
  for (const DungeonGenerator::CellLocation& l : locations) out.push_back(Grid(l));
  return out;
}

}  // namespace

Storey::Data SnapshotStorey(const std::shared_ptr<DungeonGenerator::VirtualMap>& storey,
                            std::int32_t number) {
  const DungeonGenerator::VirtualMap& map = *storey;
  Storey::Data s;
  s.model = storey;
  s.number = number;
  s.width = map.Width();
  s.height = map.Height();
  s.start = Grid(map.start);
  s.end = Grid(map.end);
  s.root = Grid(map.root);
  const std::size_t count = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
  s.pieces.resize(count);
  s.connections.resize(count);
  s.types.assign(count, PieceType::None);
  s.orientations.assign(count, Orientation::None);
  for (std::int32_t x = 0; x < s.width; ++x) {
    for (std::int32_t y = 0; y < s.height; ++y) {
      const DungeonGenerator::CellPtr cell = map.GetCell(x, y);
      if (!cell) continue;
      const std::size_t at =
          static_cast<std::size_t>(x) * static_cast<std::size_t>(s.height) + static_cast<std::size_t>(y);
      for (const auto& instance : cell->GetCellInstances()) {
        s.pieces[at].push_back(Piece{std::string(DungeonGenerator::CellTypeName(instance->type)),
                                     std::string(DungeonGenerator::DirectionTypeName(instance->dir)),
                                     static_cast<PieceType>(instance->type),
                                     static_cast<Orientation>(instance->dir)});
      }
      if (!s.pieces[at].empty()) {
        s.types[at] = s.pieces[at].front().kind;
        s.orientations[at] = s.pieces[at].front().facing;
      }
      s.connections[at] = Grids(*cell->connectedCells);
    }
  }
  if (map.rooms) {
    for (const auto& room : *map.rooms) {
      if (!room) continue;
      Room r;
      r.id = room->sequentialId;
      r.leftCorner = Grid(room->leftCorner);
      r.width = room->Width;
      r.height = room->Height;
      r.cells = Grids(room->cells);
      r.corridorDoors = Grids(room->corridorDoors);
      r.roomDoors = Grids(room->roomDoors);
      r.connectedRooms = room->connectedRoomsIds;
      s.rooms.push_back(std::move(r));
    }
  }
  return s;
}

// Keeps the order of the lines. Any level other than Warning or Error becomes Info, so a level
// added to the engine would arrive as Info until it is mapped here.
std::vector<LogLine> ConvertLog(const std::vector<engine::LogEntry>& log) {
  std::vector<LogLine> out;
  for (const engine::LogEntry& e : log) {
    const LogLevel level = e.level == engine::LogLevel::Warning ? LogLevel::Warning
                           : e.level == engine::LogLevel::Error ? LogLevel::Error
                                                                : LogLevel::Info;
    out.push_back(LogLine{level, e.text});
  }
  return out;
}

}  // namespace korvane
