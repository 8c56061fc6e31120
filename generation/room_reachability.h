#pragma once

// Answers "is there a path from a position to e over the cell connections?" for many e at once.
//
// The room placer asks this after every door for every part of the maze it has not yet reached.
// A depth-first search per question would walk the whole maze each time; this walks it once per
// door and then answers each question in constant time, with the same answers as
// VirtualMap::ExistsPathBetweenLocations: e counts as reached when it is listed in the
// connections of some position reachable from the start (the start included), so the start
// itself counts only when it has a connection.

#include <cstdint>
#include <vector>

#include "model/cell_location.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class RoomReachability {
 public:
  // Walks the connections from `from` on the map as it is now. Reusable: each call forgets the
  // previous walk. The map's grid must not change size between calls.
  void Compute(const VirtualMap& map, CellLocation from);
  // True when ExistsPathBetweenLocations(from, e) would be true at the time of Compute.
  bool Reaches(CellLocation e) const;

 private:
  std::size_t IndexOf(CellLocation l) const;
  bool InGrid(CellLocation l) const;

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  // Stamps instead of flags, so a new walk needs no clearing: a slot belongs to the current walk
  // when it holds the current stamp.
  std::uint32_t stamp_ = 0;
  std::vector<std::uint32_t> entered_;
  std::vector<std::uint32_t> listed_;
  std::vector<CellLocation> pending_;
};

}  // namespace DungeonGenerator
