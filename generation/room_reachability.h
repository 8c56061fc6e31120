#pragma once

// Answers "is there a path between two positions over the cell connections?" while doors are
// being added, for many pairs at once.
//
// The room placer asks this after every door for every part of the maze it has not yet reached.
// A depth-first search per question walks the whole maze each time. Here each connected part is
// walked once, the first time a question touches it, and doors merge parts (union-find), so a
// question costs next to nothing and a room costs at most one walk over the parts next to it.
// The answers are those of VirtualMap::ExistsPathBetweenLocations on a map whose connection
// lists are symmetric, as the map's ConnectCells and DisconnectCells keep them: a position
// reaches another of its part, and reaches itself only when it has a connection.

#include <cstdint>
#include <vector>

#include "model/cell_location.h"
#include "model/large_array_allocator.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class RoomReachability {
 public:
  // Starts answering for this map, forgetting every earlier answer. The map must outlive the
  // questions; connections may only be added meanwhile, each one also passed to Join.
  void Compute(const VirtualMap& map);
  // Takes in a connection just made between a and b.
  void Join(CellLocation a, CellLocation b);
  // ExistsPathBetweenLocations(from, e) on the map as it is now.
  bool Reaches(CellLocation from, CellLocation e);

 private:
  bool InGrid(CellLocation l) const;
  std::size_t IndexOf(CellLocation l) const;
  // The part of l, walking it first when no question has touched it yet.
  std::uint32_t PartOf(CellLocation l);
  std::uint32_t Find(std::uint32_t part);
  void Unite(std::uint32_t a, std::uint32_t b);

  const VirtualMap* map_ = nullptr;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  // A position's part is known when its stamp is the current one, so a new map needs no clearing.
  std::uint32_t currentStamp_ = 0;
  LargeArray<std::uint32_t> stamp_;
  LargeArray<std::uint32_t> part_;
  std::vector<std::uint32_t> parent_;
  std::vector<std::uint32_t> partSize_;
  std::vector<CellLocation> pending_;
};

}  // namespace DungeonGenerator
