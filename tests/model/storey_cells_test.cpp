// The flat storage of a storey: packed connection lists with their spill store, further pieces in
// stacking order, and the second piece buffer of a conversion pass.

#include <gtest/gtest.h>

#include <vector>

#include "model/storey_cells.h"
#include "model/virtual_cell_grid.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

TEST(CellConnections, KeepOrderAndDuplicatesInPlaceAndInTheSpillStore) {
  CellConnections links(9, 9);
  const std::size_t at = 4 * 9 + 4;  // (4,4)
  const CellLocation n(4, 6), e(6, 4), s(4, 2), w(2, 4), far(8, 8);
  const std::vector<CellLocation> inPlace = {n, e, n, w, s, e};
  for (CellLocation l : inPlace) links.Append(at, l);
  EXPECT_EQ(links.ToVector(at), inPlace);
  EXPECT_TRUE(links.RemoveFirst(at, n));
  EXPECT_FALSE(links.RemoveFirst(at, far));
  EXPECT_EQ(links.ToVector(at), (std::vector<CellLocation>{e, n, w, s, e}));
  // A position that is not two steps away moves the whole list to the spill store, in order.
  links.Append(at, far);
  EXPECT_EQ(links.ToVector(at), (std::vector<CellLocation>{e, n, w, s, e, far}));
  EXPECT_TRUE(links.RemoveFirst(at, e));
  EXPECT_EQ(links.ToVector(at), (std::vector<CellLocation>{n, w, s, e, far}));
  // So does a list longer than the packed word holds.
  const std::size_t other = 2 * 9 + 2;
  for (int i = 0; i < 20; ++i) links.Append(other, i % 2 ? CellLocation(2, 4) : CellLocation(4, 2));
  ASSERT_EQ(links.Size(other), 20u);
  for (std::size_t k = 0; k < 20; ++k)
    EXPECT_EQ(links.At(other, k), k % 2 ? CellLocation(2, 4) : CellLocation(4, 2));
  EXPECT_EQ(links.Size(at + 1), 0u);
}

TEST(CellPieces, FurtherPiecesKeepTheirOrderThroughRemovals) {
  CellPieces pieces(4);
  pieces.Fill(1);
  pieces.AppendPiece(1, CellType::CorridorFloor, DirectionType::East);
  pieces.AppendPiece(1, CellType::CorridorCeiling, DirectionType::North);
  pieces.AppendPiece(1, CellType::Ladder, DirectionType::South);
  pieces.Fill(2);
  pieces.AppendPiece(2, CellType::RoomFloor, DirectionType::None);
  pieces.AppendPiece(2, CellType::RoomCeiling, DirectionType::West);
  ASSERT_EQ(pieces.PieceCount(1), 3u);
  pieces.RemovePiece(1, 1);
  ASSERT_EQ(pieces.PieceCount(1), 2u);
  EXPECT_EQ(pieces.PieceType(1, 0), CellType::CorridorFloor);
  EXPECT_EQ(pieces.PieceType(1, 1), CellType::Ladder);
  EXPECT_EQ(pieces.PieceDir(1, 1), DirectionType::South);
  // The freed entry is reused without touching the other cell.
  pieces.AppendPiece(1, CellType::CorridorCeiling, DirectionType::West);
  EXPECT_EQ(pieces.PieceType(1, 2), CellType::CorridorCeiling);
  EXPECT_EQ(pieces.PieceCount(2), 2u);
  EXPECT_EQ(pieces.PieceType(2, 1), CellType::RoomCeiling);
  EXPECT_EQ(pieces.PieceCount(0), 0u);
}

TEST(VirtualCellGrid, ConversionCopiesShareConnectionsAndReplaceTheCellsOnlyWhenCommitted) {
  VirtualMap map(2, 2, 0);
  map.ResetToRocks();
  map.ConnectCells(CellLocation(1, 1), CellLocation(3, 1));
  map.GetCell(1, 1)->distance_from_root = 5;
  map.GetCell(1, 1)->visited = true;
  VirtualCellGrid& grid = map.cells;

  grid.BeginCopies();
  VirtualCell copy = grid.CopyIntoSecondBuffer(1, 1);
  EXPECT_FALSE(copy.visited);
  EXPECT_EQ(copy.distance_from_root, 5);
  EXPECT_TRUE(copy.connectedCells == map.GetCell(1, 1)->connectedCells);
  copy.SetType(CellType::CorridorFloor);
  copy.AddCellInstance(CellType::CorridorCeiling, DirectionType::North);
  // The original is read unchanged during the pass; a connection made now shows on both.
  EXPECT_EQ(map.GetCell(1, 1)->Type(), CellType::Rock);
  map.ConnectCells(CellLocation(1, 1), CellLocation(1, 3));
  EXPECT_EQ(copy.connectedCells->size(), 2u);
  grid.AbandonCopies();
  EXPECT_EQ(map.GetCell(1, 1)->Type(), CellType::Rock);
  EXPECT_EQ(map.GetCell(1, 1)->instances.size(), 1u);

  grid.BeginCopies();
  for (std::int32_t x = 0; x < map.width; ++x)
    for (std::int32_t y = 0; y < map.height; ++y) grid.CopyIntoSecondBuffer(x, y);
  grid.CopyIntoSecondBuffer(1, 1).AddCellInstance(CellType::CorridorCeiling, DirectionType::North);
  grid.CommitCopies();
  const VirtualCell cell = *map.GetCell(1, 1);
  ASSERT_EQ(cell.instances.size(), 2u);
  EXPECT_EQ(cell.instances[1]->type, CellType::CorridorCeiling);
  EXPECT_FALSE(cell.visited);
  EXPECT_EQ(cell.connectedCells->ToVector(),
            (std::vector<CellLocation>{CellLocation(3, 1), CellLocation(1, 3)}));
  EXPECT_EQ(map.GetCell(3, 3)->Type(), CellType::Rock);
}

}  // namespace
}  // namespace DungeonGenerator
