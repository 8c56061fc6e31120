// Connections between floor positions: the lists that the distance and path walks follow.

#include <algorithm>

#include "model/virtual_map.h"

namespace DungeonGenerator {

namespace {
void RemoveFirstOccurrence(VirtualCell::ConnectionList& list, CellLocation l) {
  auto it = std::find(list.begin(), list.end(), l);
  if (it != list.end()) list.erase(it);
}
}  // namespace

void VirtualMap::ConnectCells(CellLocation s, CellLocation e) {
  VirtualCell& first = CellAt(s);
  VirtualCell& second = CellAt(e);
  first.connectedCells->push_back(e);
  second.connectedCells->push_back(s);
}

void VirtualMap::DisconnectCells(CellLocation s, CellLocation e) {
  VirtualCell& first = CellAt(s);
  VirtualCell& second = CellAt(e);
  RemoveFirstOccurrence(*first.connectedCells, e);
  RemoveFirstOccurrence(*second.connectedCells, s);
}

bool VirtualMap::CanConnectToNeighbour(CellLocation a, CellLocation b) const {
  const CellLocation passage = GetNeighbourCellLocation(a, GetDirectionBetweenNeighbours(a, b));
  return !CellAt(passage).IsWall();
}

}  // namespace DungeonGenerator
