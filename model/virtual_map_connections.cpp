// Connections between floor positions: the lists that the distance and path walks follow.

#include <algorithm>

#include "model/virtual_map.h"

namespace DungeonGenerator {

// Each end lists the other, so walks can cross both ways. The passage type is the caller's to set.
void VirtualMap::ConnectCells(CellLocation s, CellLocation e) {
  const std::size_t first = IndexAt(s);
  const std::size_t second = IndexAt(e);
  cells.links().Append(first, e);
  cells.links().Append(second, s);
}

// Must clear both lists, or a one-way link would remain.
void VirtualMap::DisconnectCells(CellLocation s, CellLocation e) {
  const std::size_t first = IndexAt(s);
  const std::size_t second = IndexAt(e);
  cells.links().RemoveFirst(first, e);
  cells.links().RemoveFirst(second, s);
}

// Judges by the passage type alone, not by the connection lists.
bool VirtualMap::CanConnectToNeighbour(CellLocation a, CellLocation b) const {
  const CellLocation passage = GetNeighbourCellLocation(a, GetDirectionBetweenNeighbours(a, b));
  return !VirtualCell::IsWall(TypeAt(passage));
}

}  // namespace DungeonGenerator
