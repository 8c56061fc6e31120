#pragma once

// Small hand-drawn and random maps for the room generator tests, and a way to count draws.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generation/room_generator.h"
#include "model/cell_location.h"
#include "model/mersenne_twister.h"
#include "model/random.h"
#include "model/virtual_map.h"

namespace DungeonGenerator::room_test {

// Builds a map from a picture of its grid, top row (highest y) first, one character per cell:
//   floor positions: 'o' corridor floor, '#' rock, 'r' room floor (listed in roomCells)
//   passages: ' ' open (connects the floors on both sides), 'D' door (connects too),
//             '|' or '-' corridor wall, 'W' room wall
//   column positions: any character; they stay None.
inline VirtualMap DrawnMap(const std::vector<std::string>& rows) {
  const auto gridHeight = static_cast<std::int32_t>(rows.size());
  const auto gridWidth = static_cast<std::int32_t>(rows.front().size());
  VirtualMap map((gridWidth - 1) / 2, (gridHeight - 1) / 2, 0);
  map.ResetToWalls();
  auto at = [&](std::int32_t x, std::int32_t y) {
    return rows[static_cast<std::size_t>(gridHeight - 1 - y)][static_cast<std::size_t>(x)];
  };
  for (std::int32_t x = 0; x < gridWidth; ++x) {
    for (std::int32_t y = 0; y < gridHeight; ++y) {
      VirtualCell cell = *map.GetCell(x, y);
      const char c = at(x, y);
      if (x % 2 == 1 && y % 2 == 1) {
        if (c == '#') cell.SetType(CellType::Rock);
        if (c == 'r') map.AddRoomCell(CellLocation(x, y));
      } else if (x % 2 != y % 2) {
        if (c == ' ') cell.SetType(CellType::EmptyPassage);
        if (c == 'D') cell.SetType(CellType::Door);
        if (c == 'W') cell.SetType(CellType::RoomWall);
      }
    }
  }
  // Join the floors on both sides of every open passage and door, once each.
  for (std::int32_t x = 0; x < gridWidth; ++x) {
    for (std::int32_t y = 0; y < gridHeight; ++y) {
      if (x % 2 == y % 2) continue;
      const char c = at(x, y);
      if (c != ' ' && c != 'D') continue;
      const CellLocation a = x % 2 == 0 ? CellLocation(x - 1, y) : CellLocation(x, y - 1);
      const CellLocation b = x % 2 == 0 ? CellLocation(x + 1, y) : CellLocation(x, y + 1);
      if (map.LocationIsOutsideBounds(a) || map.LocationIsOutsideBounds(b)) continue;
      if (map.IsFloor(a) && map.IsFloor(b)) map.ConnectCells(a, b);
    }
  }
  return map;
}

// A small deterministic source for building test maps, apart from the generator's own source.
class TestDice {
 public:
  explicit TestDice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // 0 to n - 1.
  std::int32_t Below(std::int32_t n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<std::int32_t>(state_ % static_cast<std::uint32_t>(n));
  }

 private:
  std::uint32_t state_;
};

// A maze like the digging generator leaves it: a random spanning tree of open passages, some
// dead ends walled off (and some of those turned to rock), and a few rooms carved into it.
inline VirtualMap RandomMaze(std::uint32_t seed, std::int32_t width, std::int32_t height) {
  TestDice dice(seed);
  VirtualMap map(width, height, 0);
  map.ResetToWalls();

  std::vector<CellLocation> stack{
      map.floorCells[static_cast<std::size_t>(dice.Below(static_cast<std::int32_t>(map.floorCells.size())))]};
  std::vector<bool> reached(static_cast<std::size_t>(map.width * map.height), false);
  auto index = [&](CellLocation l) { return static_cast<std::size_t>(l.x * map.height + l.y); };
  reached[index(stack.back())] = true;
  while (!stack.empty()) {
    const CellLocation l = stack.back();
    std::vector<DirectionType> open;
    for (DirectionType d : kDirections) {
      const CellLocation t = map.GetTargetLocation(l, d);
      if (t.isValid() && !reached[index(t)]) open.push_back(d);
    }
    if (open.empty()) {
      stack.pop_back();
      continue;
    }
    const DirectionType d =
        open[static_cast<std::size_t>(dice.Below(static_cast<std::int32_t>(open.size())))];
    const CellLocation t = map.GetTargetLocation(l, d);
    map.GetCell(VirtualMap::GetNeighbourCellLocation(l, d))->SetType(CellType::EmptyPassage);
    map.ConnectCells(l, t);
    reached[index(t)] = true;
    stack.push_back(t);
  }

  const std::int32_t wallOffPercent = dice.Below(100);
  for (CellLocation l : map.DeadEndCellLocations()) {
    if (dice.Below(100) < wallOffPercent) map.CreateWall(l, map.CalculateDeadEndCorridorDirection(l));
  }
  for (CellLocation l : map.floorCells) {
    if (map.IsSurroundedByWalls(l) && dice.Below(3) != 0) map.GetCell(l)->SetType(CellType::Rock);
  }

  RoomGenerator rooms;
  map.rooms.emplace();
  const std::int32_t roomCount = dice.Below(3);
  for (std::int32_t k = 0; k < roomCount; ++k) {
    const std::int32_t w = 1 + dice.Below(std::min(width, 3));
    const std::int32_t h = 1 + dice.Below(std::min(height, 3));
    const std::int32_t x = 1 + 2 * dice.Below(width - w + 1);
    const std::int32_t y = 1 + 2 * dice.Below(height - h + 1);
    auto room = rooms.CreateRoom(map, w, h, x, y);
    room->sequentialId = static_cast<std::int32_t>(map.rooms->size());
    map.rooms->push_back(room);
  }
  return map;
}

// Seeds the generator's source and remembers the seed, so a test can tell how many draws an
// operation made.
class DrawCounter {
 public:
  explicit DrawCounter(std::int32_t seed) : seed_(seed) { Random::Instance().Initialize(seed); }
  // Draws made since construction (consumes one more value of the source to find out).
  int Count() const {
    const std::uint32_t next = Random::Instance().mersenneTwister.genrand_int32();
    MersenneTwister reference(seed_);
    for (int k = 0; k < 100000; ++k) {
      if (reference.genrand_int32() == next) return k;
    }
    ADD_FAILURE() << "the source is past 100000 draws";
    return -1;
  }

 private:
  std::int32_t seed_;
};

// The placement search as written: every floor position tried as a corner, every position of
// the rectangle looked up and scored one by one. The generator must choose exactly these.
inline std::vector<CellLocation> StraightforwardBestCorners(const VirtualMap& map, std::int32_t width,
                                                            std::int32_t height, bool forceRoomTransversal) {
  std::int32_t best = 1000000;
  std::vector<CellLocation> candidates;
  const std::vector<CellLocation> corners = map.floorCells.Items();
  for (CellLocation c : corners) {
    bool valid = true;
    for (std::int32_t i = 0; i < width && valid; ++i) {
      for (std::int32_t j = 0; j < height && valid; ++j) {
        valid = map.floorCells.Contains(CellLocation(c.x + 2 * i, c.y + 2 * j));
      }
    }
    if (!valid) continue;
    std::int32_t score = 0;
    for (std::int32_t i = 0; i < width; ++i) {
      for (std::int32_t j = 0; j < height; ++j) {
        const CellLocation l(c.x + 2 * i, c.y + 2 * j);
        if (map.IsSurroundedByWalls(l) && map.HasAdjacentFloor(l)) score += 1;
        if (map.IsFloor(l) != forceRoomTransversal) score += 3;
        if (map.IsRoomFloor(l)) score += 100;
      }
    }
    if (score == 0) continue;
    if (score == best) {
      candidates.push_back(c);
    } else if (score < best) {
      candidates.clear();
      candidates.push_back(c);
      best = score;
    }
  }
  return candidates;
}

// The types of every cell, column by column, to tell whether an operation changed the map.
inline std::vector<CellType> CellTypes(const VirtualMap& map) {
  std::vector<CellType> types;
  for (std::int32_t x = 0; x < map.width; ++x) {
    for (std::int32_t y = 0; y < map.height; ++y) types.push_back(map.GetCell(x, y)->Type());
  }
  return types;
}

inline std::vector<CellLocation> Connections(const VirtualMap& map, CellLocation l) {
  return map.GetCell(l)->connectedCells->ToVector();
}

}  // namespace DungeonGenerator::room_test
