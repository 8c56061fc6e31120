#pragma once

// The connected parts of a maze kept up to date while one storey's rooms are carved into it, so
// that the door pass of every room answers "is there a path between these two positions?"
// without walking the whole maze again.
//
// Every floor position carries the label of its part (labels merge through a union-find).
// Doors only join parts (Join). Carving a room also cuts connections, all of them between
// positions within two cells of the room's rectangle, so only the parts touching that box can
// split: Recut walks outwards from every position of the box at once, one step per walk in turn,
// merging walks that meet, until at most one walk is still going. Each finished walk is a whole
// part and gets a new label; the one still going is the rest of the old parts it touches, which
// keep their labels, merged. A cut thus costs the size of the smaller pieces only.
//
// The answers are those of VirtualMap::ExistsPathBetweenLocations on a map whose connection
// lists are symmetric and join floor positions only, as the map's carving keeps them: a position
// reaches another of its part, and reaches itself only when it has a connection. Track reports
// whether the map has that shape.

#include <cstdint>
#include <vector>

#include "model/cell_location.h"
#include "model/large_array_allocator.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class MazeComponents {
 public:
  // Labels every floor position of the map; false (and no answers) when a connection leads
  // anywhere but to a floor position of the grid.
  bool Track(const VirtualMap& map);
  // Takes in a connection just made between a and b.
  void Join(CellLocation a, CellLocation b);
  // After the connections between floor positions inside the box (grid coordinates) changed.
  void Recut(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
  // ExistsPathBetweenLocations(from, e) on the map as it is now.
  bool Reaches(CellLocation from, CellLocation e);

 private:
  bool IsFloor(CellLocation l) const {
    return l.x >= 0 && l.y >= 0 && l.x < map_->width && l.y < map_->height && (l.x & 1) && (l.y & 1);
  }
  std::size_t FloorIndex(CellLocation l) const {
    return static_cast<std::size_t>(l.x / 2) * static_cast<std::size_t>(floorsUp_) +
           static_cast<std::size_t>(l.y / 2);
  }
  CellLocation LocationOf(std::size_t f) const {
    return CellLocation(static_cast<std::int32_t>(f / static_cast<std::size_t>(floorsUp_)) * 2 + 1,
                        static_cast<std::int32_t>(f % static_cast<std::size_t>(floorsUp_)) * 2 + 1);
  }
  std::uint32_t NewLabel();
  std::uint32_t Find(std::uint32_t label);
  void Unite(std::uint32_t a, std::uint32_t b);
  // The floor indices connected to f, appended to out.
  void Neighbours(std::size_t f, std::vector<std::uint32_t>& out) const;

  const VirtualMap* map_ = nullptr;
  std::int32_t floorsUp_ = 0;
  LargeArray<std::uint32_t> label_;
  std::vector<std::uint32_t> parent_;
  // Marks of the walks of one Recut: a position is reached when its mark is the current one.
  LargeArray<std::uint32_t> mark_;
  std::uint32_t currentMark_ = 0;
  LargeArray<std::uint32_t> walkOf_;
};

}  // namespace DungeonGenerator
