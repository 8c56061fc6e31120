/*
 * Checks that ConnectCells and DisconnectCells keep the two cells' connection lists in step, and
 * that CanConnectToNeighbour answers from the passage between two cells rather than from those
 * lists.
 */
#include <gtest/gtest.h>

#include "model/errors.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

using D = DirectionType;

TEST(VirtualMapConnections, ConnectAppendsBothWaysAndDisconnectRemovesOneOccurrence) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  const CellLocation a(1, 1), b(3, 1);
  map.ConnectCells(a, b);
  // A repeated connection is not filtered out: both lists now hold the other cell twice.
  map.ConnectCells(a, b);
  EXPECT_EQ(*map.GetCell(a)->connectedCells, (std::vector<CellLocation>{b, b}));
  EXPECT_EQ(*map.GetCell(b)->connectedCells, (std::vector<CellLocation>{a, a}));
  // The arguments are swapped here, and one entry still goes from each side.
  map.DisconnectCells(b, a);
  EXPECT_EQ(*map.GetCell(a)->connectedCells, (std::vector<CellLocation>{b}));
  EXPECT_EQ(*map.GetCell(b)->connectedCells, (std::vector<CellLocation>{a}));
  // Removing a link that was not made changes nothing.
  map.DisconnectCells(a, CellLocation(1, 3));
  EXPECT_EQ(map.GetCell(a)->connectedCells->size(), 1u);
}

TEST(VirtualMapConnections, CanConnectToNeighbourReadsThePassage) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  map.GetCell(2, 1)->SetType(CellType::RoomWall);
  map.GetCell(1, 2)->SetType(CellType::Door);
  EXPECT_FALSE(map.CanConnectToNeighbour(CellLocation(1, 1), CellLocation(3, 1)));
  EXPECT_TRUE(map.CanConnectToNeighbour(CellLocation(1, 1), CellLocation(1, 3)));
  EXPECT_TRUE(map.CanConnectToNeighbour(CellLocation(3, 3), CellLocation(3, 1)));
  // A cell has no direction to itself, so there is no passage to read and the question is refused.
  EXPECT_THROW(map.CanConnectToNeighbour(CellLocation(1, 1), CellLocation(1, 1)), InvalidOperationError);
}

}  // namespace
}  // namespace DungeonGenerator
