/*
 * Checks how built pieces become colours: first one colour per cell type, then the colour chosen
 * for one grid position, then whole storeys rendered into an image. The later tests state their
 * expected pixels through PieceColor, so they hold when the palette changes, while the first test
 * ensures that two kinds cannot pass for each other.
 */
#include "apps/korvane/piece_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "apps/korvane/storey_picture.h"
#include "model/virtual_cell.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::CellType;
using DungeonGenerator::DirectionType;
using DungeonGenerator::VirtualMap;

TEST(PiecePictureTest, EveryBuiltKindHasItsOwnColour) {
  // Alpha is left out of the key, so two kinds that differ only in alpha count as sharing a
  // colour.
  std::set<std::tuple<int, int, int>> seen;
  for (int t = 0; t < DungeonGenerator::kCellTypeCount; ++t) {
    const engine::Color32 c = PieceColor(static_cast<CellType>(t));
    EXPECT_TRUE(seen.insert({c.r, c.g, c.b}).second) << "kind " << t << " shares its colour";
  }
}

TEST(PiecePictureTest, CellShowsLadderFirstThenItsFirstBuiltPiece) {
  // A 1 x 1 map has a 3 x 3 grid of positions, with its only cell at (1, 1) and walls or passages
  // around it.
  VirtualMap map(1, 1, 0);
  map.ResetToWalls();
  const CellLocation floor(1, 1);
  map.GetCell(floor)->SetType(CellType::CorridorFloor);
  EXPECT_EQ(PieceCellColor(map, floor), PieceColor(CellType::CorridorFloor));

  // The position keeps its CorridorFloor type and gains the ladder as an added instance, so this
  // shows that the ladder wins over the floor.
  map.GetCell(floor)->AddCellInstance(CellType::Ladder, DirectionType::None);
  EXPECT_EQ(PieceCellColor(map, floor), PieceColor(CellType::Ladder));

  // The arrival opening above a ladder: no floor, only the ceiling.
  const CellLocation opening(1, 1);
  VirtualMap upper(1, 1, 1);
  upper.ResetToWalls();
  upper.GetCell(opening)->SetType(CellType::None);
  upper.GetCell(opening)->AddCellInstance(CellType::CorridorCeiling, DirectionType::None);
  EXPECT_EQ(PieceCellColor(upper, opening), PieceColor(CellType::CorridorCeiling));

  // An open passage with nothing added to it falls back to the background colour.
  upper.GetCell(CellLocation(0, 1))->SetType(CellType::EmptyPassage);
  EXPECT_EQ(PieceCellColor(upper, CellLocation(0, 1)), storey_colors::kBackground);
}

TEST(PiecePictureTest, StoreysSideBySideNorthUp) {
  auto lower = std::make_shared<VirtualMap>(1, 1, 0);
  auto upper = std::make_shared<VirtualMap>(1, 1, 1);
  lower->ResetToWalls();
  upper->ResetToWalls();
  lower->GetCell(CellLocation(1, 2))->SetType(CellType::PerimeterWall);
  upper->GetCell(CellLocation(1, 1))->SetType(CellType::RoomFloorCorner);
  // Grid y grows upwards and pixel y downwards: (1, 2) of storey 0 starts at pixel (1 * 2, (2 - 2)
  // * 2) = (2, 0), and (1, 1) of storey 1 at ((4 + 1) * 2, (2 - 1) * 2) = (10, 2).
  const engine::Image image = RenderPieceStoreys({lower, upper}, 2);
  // Two 3 x 3 grids one cell apart: 7 cells across, 3 up, 2 pixels each.
  ASSERT_EQ(image.width, 14);
  ASSERT_EQ(image.height, 6);
  // (1, 2) of storey 0 is the top row.
  EXPECT_EQ(image.GetPixel(2, 0), PieceColor(CellType::PerimeterWall));
  // (1, 1) of storey 1 starts at cell column 4 + 1.
  EXPECT_EQ(image.GetPixel(10, 2), PieceColor(CellType::RoomFloorCorner));
}

}  // namespace
}  // namespace korvane_tool
