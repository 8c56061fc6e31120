#pragma once

// Which grid positions lie inside the rectangle of at least one room of a list.
//
// VirtualMap::IsInRoom asks every room in turn; carving thousands of corridor steps on a storey of
// thousands of rooms made that the bulk of a large storey's work. The table answers the same
// question in constant time for the positions of one grid, as long as no room of the list is
// added, removed, moved or resized after it was built.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/cell_location.h"
#include "model/virtual_room.h"

namespace DungeonGenerator {

class RoomCoverage {
 public:
  // A table for the positions of a gridWidth x gridHeight grid, built from rooms.
  RoomCoverage(std::int32_t gridWidth, std::int32_t gridHeight,
               const std::vector<std::shared_ptr<VirtualRoom>>& rooms);

  // True when l lies in the grid the table was built for.
  bool InGrid(CellLocation l) const { return l.x >= 0 && l.y >= 0 && l.x < gridWidth_ && l.y < gridHeight_; }
  // For a position of the grid: the answer of VirtualRoom::IsInRoom over every room.
  bool Covers(CellLocation l) const { return covered_[Index(l.x, l.y)] != 0; }

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(gridHeight_) + static_cast<std::size_t>(y);
  }

  std::int32_t gridWidth_;
  std::int32_t gridHeight_;
  std::vector<std::uint8_t> covered_;
};

}  // namespace DungeonGenerator
