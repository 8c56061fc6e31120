#pragma once

// Shared helpers of the generation tests: counting the draws a call makes on the process-wide
// random source, a full text signature of a map for comparisons, and small hand-carved mazes.

#include <cstdint>
#include <string>
#include <vector>

#include "model/cell_type.h"
#include "model/mersenne_twister.h"
#include "model/random.h"
#include "model/virtual_map.h"

namespace DungeonGenerator::testing {

// Seeds the process-wide source; Count() tells how many outputs were consumed since.
class DrawCounter {
 public:
  explicit DrawCounter(std::int32_t seed) : seed_(seed) { Random::Instance().Initialize(seed); }

  // Consumes one more output to find where the sequence stands; -1 past the limit.
  std::int32_t Count(std::int32_t limit = 200000) const {
    const std::uint32_t next = Random::Instance().mersenneTwister.genrand_int32();
    MersenneTwister reference(seed_);
    for (std::int32_t k = 0; k <= limit; ++k) {
      if (reference.genrand_int32() == next) return k;
    }
    return -1;
  }

 private:
  std::int32_t seed_;
};

// Every cell's pieces and connections, the position lists, rooms, start, end and root.
inline std::string MapSignature(const VirtualMap& map) {
  std::string s = std::to_string(map.Width()) + "x" + std::to_string(map.Height()) + "\n";
  for (std::int32_t x = 0; x < map.Width(); ++x) {
    for (std::int32_t y = 0; y < map.Height(); ++y) {
      const CellPtr cell = map.GetCell(x, y);
      if (cell == nullptr) {
        s += "-;";
        continue;
      }
      for (const auto& instance : cell->instances) {
        s += std::string(CellTypeName(instance->type)) + "/" +
             std::to_string(static_cast<int>(instance->dir)) + ",";
      }
      s += "[";
      for (CellLocation c : *cell->connectedCells) s += c.ToString();
      s += "];";
    }
    s += "\n";
  }
  const auto list = [&s](const char* name, const LocationList& l) {
    s += name;
    for (CellLocation c : l) s += c.ToString();
    s += "\n";
  };
  list("visited", map.visitedCells);
  list("blocked", map.visitedAndBlockedCells);
  list("rooms", map.roomCells);
  s += "roomList " + std::string(map.rooms.has_value() ? std::to_string(map.rooms->size()) : "none") + "\n";
  if (map.rooms) {
    for (const auto& r : *map.rooms)
      s += r->leftCorner.ToString() + std::to_string(r->Width) + "x" + std::to_string(r->Height) + ";";
  }
  s += "start" + map.start.ToString() + " end" + map.end.ToString() + " root" + map.root.ToString();
  return s;
}

// Carves a corridor through the given floor positions, in order, on a map reset to rock. The
// first passage is closed beforehand, as if its start had been carved already, so that every
// step of the path is connected (a step from untouched rock opens its passage unconnected).
inline void CarvePath(VirtualMap& map, const std::vector<CellLocation>& path) {
  if (path.size() >= 2) {
    const DirectionType first = VirtualMap::GetDirectionBetweenNeighbours(path[0], path[1]);
    map.GetCell(VirtualMap::GetNeighbourCellLocation(path[0], first))->SetType(CellType::CorridorWall);
  }
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    map.CreateCorridor(path[i], VirtualMap::GetDirectionBetweenNeighbours(path[i], path[i + 1]), 1, false);
  }
}

// Number of open passages between floor positions (the edges of the maze).
inline std::int32_t CountConnections(const VirtualMap& map) {
  std::int64_t ends = 0;
  for (CellLocation l : map.floorCells)
    ends += static_cast<std::int64_t>(map.GetCell(l)->connectedCells->size());
  return static_cast<std::int32_t>(ends / 2);
}

// Number of open passages between two floor positions (the outer ring is not counted).
inline std::int32_t CountOpenPassages(const VirtualMap& map) {
  std::int32_t n = 0;
  for (CellLocation p : map.borderCells) {
    const bool inner = p.x > 0 && p.y > 0 && p.x < map.Width() - 1 && p.y < map.Height() - 1;
    if (inner && map.GetCell(p)->Type() == CellType::EmptyPassage) ++n;
  }
  return n;
}

// How many floor positions can be walked to from l over open passages, l included.
inline std::int32_t CountReachableByOpenPassages(const VirtualMap& map, CellLocation l) {
  std::vector<CellLocation> todo = {l};
  LocationList seen(map.Width(), map.Height());
  seen.Add(l);
  while (!todo.empty()) {
    const CellLocation c = todo.back();
    todo.pop_back();
    for (DirectionType d : kDirections) {
      const CellLocation t = map.GetTargetLocation(c, d);
      if (!t.isValid() || seen.Contains(t)) continue;
      if (map.GetCell(VirtualMap::GetNeighbourCellLocation(c, d))->Type() != CellType::EmptyPassage) continue;
      seen.Add(t);
      todo.push_back(t);
    }
  }
  return static_cast<std::int32_t>(seen.size());
}

inline std::int32_t CountDeadEnds(const VirtualMap& map) {
  std::int32_t n = 0;
  for (CellLocation l : map.floorCells) n += map.IsDeadEnd(l, false) ? 1 : 0;
  return n;
}

}  // namespace DungeonGenerator::testing
