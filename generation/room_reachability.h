#pragma once

// Answers "is there a path between two positions over the cell connections?" while doors are
// being added, for many pairs at once.
//
// The room placer asks this after every door for every part of the maze it has not yet reached.
// A depth-first search per question walks the whole maze each time; here the connected parts
// are found once per room (union-find over the connection lists) and every new door merges two
// parts, so each question costs next to nothing. The answers are those of
// VirtualMap::ExistsPathBetweenLocations on a map whose connection lists are symmetric, as the
// map's ConnectCells and DisconnectCells keep them: a position reaches another of its part, and
// reaches itself only when it has a connection.

#include <cstdint>
#include <vector>

#include "model/cell_location.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class RoomReachability {
 public:
  // Takes in every connection of the map as it is now, forgetting earlier ones.
  void Compute(const VirtualMap& map);
  // Takes in a connection just made between a and b (both inside the grid).
  void Join(CellLocation a, CellLocation b);
  // ExistsPathBetweenLocations(from, e) with the connections taken in so far.
  bool Reaches(CellLocation from, CellLocation e);

 private:
  bool InGrid(CellLocation l) const;
  std::size_t IndexOf(CellLocation l) const;
  std::size_t Find(std::size_t i);
  void Unite(std::size_t a, std::size_t b);

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::size_t> parent_;
  std::vector<std::uint32_t> partSize_;
  std::vector<bool> connected_;
};

}  // namespace DungeonGenerator
