#include "apps/korvane/piece_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "apps/korvane/storey_layout.h"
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
  // At two pixels per cell there is no room for shapes: each cell is its piece's colour.
  const engine::Image image = RenderPieceStoreys({lower, upper}, 2);
  // Two 3 x 3 grids one cell apart: 7 cells across, 3 up, 2 pixels each, in the frame.
  const int m = PictureMargin();
  ASSERT_EQ(image.width, 14 + 2 * m);
  ASSERT_EQ(image.height, 6 + 2 * m);
  // (1, 2) of storey 0 is the top row.
  EXPECT_EQ(image.GetPixel(m + 2, m + 0), PieceColor(CellType::PerimeterWall));
  // (1, 1) of storey 1 starts at cell column 4 + 1.
  EXPECT_EQ(image.GetPixel(m + 10, m + 2), PieceColor(CellType::RoomFloorCorner));
}

TEST(PiecePictureTest, WallsAreLinesOnTheirEdgeDoorsGapsAndColumnsSquares) {
  auto map = std::make_shared<VirtualMap>(1, 1, 0);
  map->ResetToWalls();
  map->GetCell(CellLocation(1, 1))->SetType(CellType::CorridorFloor);
  map->GetCell(CellLocation(1, 2))->SetType(CellType::CorridorWallI);   // the northern edge
  map->GetCell(CellLocation(2, 1))->SetType(CellType::Door);            // the eastern edge
  map->GetCell(CellLocation(2, 2))->SetType(CellType::CorridorColumn);  // the north-east corner
  constexpr int s = 10;
  const engine::Image image = RenderPieceStoreys({map}, s);
  const StoreyLayout layout = LayOutStoreys({map}, s);
  // The pixel (px, py) of grid cell (x, y), from the cell's top left corner.
  const auto at = [&](int x, int y, int px, int py) {
    return image.GetPixel(layout.CellLeft(0, x) + px, layout.CellTop(y) + py);
  };
  const engine::Color32 floor = PieceColor(CellType::CorridorFloor);
  struct Case {
    const char* what;
    int x, y, px, py;
    engine::Color32 expected;
  } cases[] = {
      {"floor", 1, 1, 5, 5, floor},
      {"the wall's line across its cell", 1, 2, 0, 4, PieceColor(CellType::CorridorWallI)},
      {"the wall's line, east end", 1, 2, 9, 5, PieceColor(CellType::CorridorWallI)},
      {"the floor south of the wall", 1, 2, 5, 8, floor},
      {"nothing north of the wall", 1, 2, 5, 1, storey_colors::kBackground},
      {"the door leaf in the gap", 2, 1, 4, 5, PieceColor(CellType::Door)},
      {"the floor west of the door", 2, 1, 1, 5, floor},
      {"the column's square", 2, 2, 4, 4, PieceColor(CellType::CorridorColumn)},
      {"the floor south-west of the column", 2, 2, 0, 9, floor},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y, c.px, c.py), c.expected) << c.what;
  // The door's posts are darker than its leaf, so the gap between them reads.
  EXPECT_NE(at(2, 1, 4, 0), PieceColor(CellType::Door));
  EXPECT_NE(at(2, 1, 4, 0), floor);
}

TEST(PiecePictureTest, ShapesOfTheKinds) {
  struct Case {
    CellType type;
    PieceShape shape;
  } cases[] = {
      {CellType::RoomFloorBorder, PieceShape::Floor}, {CellType::PerimeterWall, PieceShape::Wall},
      {CellType::RoomWallT, PieceShape::Wall},        {CellType::InsideRoomColumn, PieceShape::Column},
      {CellType::DoorVertical, PieceShape::Door},     {CellType::Ladder, PieceShape::Ladder},
      {CellType::Ladder2, PieceShape::Stairs},        {CellType::RoomCeiling, PieceShape::Fill},
      {CellType::EmptyPassage, PieceShape::Nothing},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PieceShapeOf(c.type), c.shape) << DungeonGenerator::CellTypeName(c.type);
}

}  // namespace
}  // namespace korvane_tool
