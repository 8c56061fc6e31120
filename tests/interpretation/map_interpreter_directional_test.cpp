/*
 * Checks which shaped piece and which orientation floors and columns get when directional floors
 * are on. Most tests draw a small map, run a full interpretation that rewrites its cells in place,
 * and read back type and direction at one position. The others call one conversion or check
 * directly, for states that a full run would not leave behind. Floors are shaped by their open
 * sides, columns by the walls around them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interpretation/map_interpreter_base.h"
#include "interpretation_test_support.h"

namespace DungeonGenerator::interpretation_test {
namespace {

using CT = CellType;
using DT = DirectionType;

class MapInterpreterDirectionalTest : public InterpreterFixture {
 protected:
  // The framework builds a new fixture for each test, so the flag is set before the test body runs
  // and a test that clears it affects no other.
  MapInterpreterDirectionalTest() { settings.useDirectionalFloors = true; }
};

// A corridor floor at (3,3) in a closed 3 x 3 grid of corridor floors; the passages listed in
// open ("NESW" letters) are open, the others walls.
std::shared_ptr<VirtualMap> CorridorFloorOpenTo(const std::string& open) {
  // Floors sit at odd coordinates and the passages between them start as walls, so (3,3) is closed
  // on four sides until a letter opens one.
  auto map = DrawnMap({
      "+-+-+-+",
      "|o|o|o|",
      "+-+-+-+",
      "|o|o|o|",
      "+-+-+-+",
      "|o|o|o|",
      "+-+-+-+",
  });
  for (const char side : open) {
    // North is y + 1. A letter other than N, E or S falls through to the western passage (2,3).
    const CellLocation at = side == 'N'   ? CellLocation(3, 4)
                            : side == 'E' ? CellLocation(4, 3)
                            : side == 'S' ? CellLocation(3, 2)
                                          : CellLocation(2, 3);
    map->GetCell(at)->SetType(CT::EmptyPassage);
  }
  return map;
}

TEST_F(MapInterpreterDirectionalTest, CorridorFloorShapesAndOrientations) {
  struct Case {
    const char* open;
    CT type;
    DT dir;
  };
  // A dead end faces its open side turned a quarter counterclockwise: open to the North gives
  // West, open to the East gives North. A T piece does the same with its closed side: "NEW" is
  // closed to the South and faces East. With no side or four sides open there is no direction to
  // tell apart, so it is None.
  const Case cases[] = {
      {"", CT::CorridorFloor, DT::None},      {"N", CT::CorridorFloorU, DT::West},
      {"E", CT::CorridorFloorU, DT::North},   {"S", CT::CorridorFloorU, DT::East},
      {"W", CT::CorridorFloorU, DT::South},   {"NS", CT::CorridorFloorI, DT::East},
      {"EW", CT::CorridorFloorI, DT::South},  {"NE", CT::CorridorFloorL, DT::West},
      {"ES", CT::CorridorFloorL, DT::North},  {"SW", CT::CorridorFloorL, DT::East},
      {"WN", CT::CorridorFloorL, DT::South},  {"NEW", CT::CorridorFloorT, DT::East},
      {"NES", CT::CorridorFloorT, DT::South}, {"ESW", CT::CorridorFloorT, DT::West},
      {"NSW", CT::CorridorFloorT, DT::North}, {"NESW", CT::CorridorFloorX, DT::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    // A new map for each case, because interpreting replaces the drawn cells with their converted
    // pieces.
    auto map = CorridorFloorOpenTo(c.open);
    Interpret({map});
    EXPECT_EQ(TypeAt(*map, 3, 3), c.type);
    EXPECT_EQ(DirAt(*map, 3, 3), c.dir);
  }
}

TEST_F(MapInterpreterDirectionalTest, WithoutTheFlagFloorsAndColumnsKeepTheirKinds) {
  settings.useDirectionalFloors = false;
  auto map = CorridorFloorOpenTo("NE");
  Interpret({map});
  EXPECT_EQ(TypeAt(*map, 3, 3), CT::CorridorFloor);
  EXPECT_EQ(TypeAt(*map, 2, 2), CT::CorridorColumn);
}

TEST_F(MapInterpreterDirectionalTest, ADoorIsOpenForTheCorridorButClosedForTheRoom) {
  auto map = DrawnMap({
      "+-+W+",
      "|oDr|",
      "+-+W+",
  });
  AddRoom(*map, CellLocation(3, 1), 1, 1);
  // Keeps the door as a door. With the flag clear it would be turned into an open passage, and the
  // room floor would no longer face a closed side.
  settings.drawDoors = true;
  Interpret({map});
  // The door at (2,1) is the corridor's one opening, to the East, so the dead end faces North as
  // in the table of corridor shapes.
  EXPECT_EQ(TypeAt(*map, 1, 1), CT::CorridorFloorU);
  EXPECT_EQ(DirAt(*map, 1, 1), DT::North);
  // A room floor with no open side at all is an inside tile.
  EXPECT_EQ(TypeAt(*map, 3, 1), CT::RoomFloorInside);
}

TEST_F(MapInterpreterDirectionalTest, SquareRoomGetsCornersBordersAndAnInside) {
  auto map = DrawnMap({
      "+W+W+W+",
      "Wr r rW",
      "+ + + +",
      "Wr r rW",
      "+ + + +",
      "Wr r rW",
      "+W+W+W+",
  });
  AddRoom(*map, CellLocation(1, 1), 3, 3);
  Interpret({map});
  struct Expected {
    int x, y;
    CT type;
    DT dir;
  };
  // A border faces its wall directly: (3,1) in the bottom row faces South, where a corridor T
  // piece open to the same three sides would face East. Corners follow the corridor L piece: (1,1)
  // is open to North and East and faces West.
  const Expected table[] = {
      {1, 1, CT::RoomFloorCorner, DT::West},  {5, 1, CT::RoomFloorCorner, DT::South},
      {1, 5, CT::RoomFloorCorner, DT::North}, {5, 5, CT::RoomFloorCorner, DT::East},
      {3, 1, CT::RoomFloorBorder, DT::South}, {1, 3, CT::RoomFloorBorder, DT::West},
      {3, 5, CT::RoomFloorBorder, DT::North}, {5, 3, CT::RoomFloorBorder, DT::East},
      {3, 3, CT::RoomFloorInside, DT::None},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(testing::Message() << "(" << e.x << "," << e.y << ")");
    EXPECT_EQ(TypeAt(*map, e.x, e.y), e.type);
    EXPECT_EQ(DirAt(*map, e.x, e.y), e.dir);
  }
}

TEST_F(MapInterpreterDirectionalTest, OneWideRoomIsInsideTilesThroughout) {
  auto map = DrawnMap({"+W+W+W+", "Wr r rW", "+W+W+W+"});
  AddRoom(*map, CellLocation(1, 1), 3, 1);
  Interpret({map});
  for (const int x : {1, 3, 5}) EXPECT_EQ(TypeAt(*map, x, 1), CT::RoomFloorInside) << x;
}

// Column position (2,2) with the four passages around it drawn as given: N, E, S, W.
std::shared_ptr<VirtualMap> ColumnWith(char n, char e, char s, char w) {
  std::string top = "|o|o|", middle = "+-+-+", bottom = "|o|o|";
  top[2] = n;
  middle[3] = e;
  bottom[2] = s;
  middle[1] = w;
  return DrawnMap({"+-+-+", top, middle, bottom, "+-+-+"});
}

TEST_F(MapInterpreterDirectionalTest, ColumnShapesFromTheBuiltWallsAround) {
  // Needed for the "|-  " case: two walls at a right angle leave no column to shape while this
  // flag is clear.
  settings.drawWallCorners = true;
  struct Case {
    const char* nesw;
    CT type;
    DT dir;
  };
  // The letters stand for N, E, S, W, and here the walls count, not the openings. The directions
  // match the floor table with walls in place of open sides: a single wall to the north gives a U
  // facing West. One room wall among four is enough for the room version, as the last row shows.
  const Case cases[] = {
      {"|-|-", CT::CorridorWallX, DT::None}, {"   -", CT::CorridorWallU, DT::South},
      {"|   ", CT::CorridorWallU, DT::West}, {"| | ", CT::CorridorWallI, DT::East},
      {"|-  ", CT::CorridorWallL, DT::West}, {"|- -", CT::CorridorWallT, DT::East},
      {"W-|-", CT::RoomWallX, DT::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nesw);
    auto map = ColumnWith(c.nesw[0], c.nesw[1], c.nesw[2], c.nesw[3]);
    Interpret({map});
    EXPECT_EQ(TypeAt(*map, 2, 2), c.type);
    EXPECT_EQ(DirAt(*map, 2, 2), c.dir);
  }
}

TEST_F(MapInterpreterDirectionalTest, IsolatedRoomColumnsLookOnlyAtRoomWalls) {
  // The one room wall lies to the north, so the column is shaped as a U facing West. In the table
  // above, without this flag, the same four walls gave a RoomWallX.
  settings.isolateDirectionalWallsForRooms = true;
  auto map = ColumnWith('W', '-', '|', '-');
  Interpret({map});
  EXPECT_EQ(TypeAt(*map, 2, 2), CT::RoomWallU);
  EXPECT_EQ(DirAt(*map, 2, 2), DT::West);
}

TEST_F(MapInterpreterDirectionalTest, AFreeStandingColumnIsAnOPiece) {
  auto map = ColumnWith(' ', ' ', ' ', ' ');
  // Calls the conversion directly and sets the column kind by hand, because a full run removes a
  // column position that has no walls around it.
  auto interpreter = MakeInterpreter({map});
  for (const CT kind : {CT::CorridorColumn, CT::RoomColumn}) {
    auto cell = VirtualCell::Copy(*map->GetCell(2, 2));
    cell->SetType(kind);
    interpreter->ConvertDirectionalColumn(*map, *cell, true);
    EXPECT_EQ(cell->Type(), kind == CT::CorridorColumn ? CT::CorridorWallO : CT::RoomWallO);
    EXPECT_EQ(cell->Orientation(), DT::None);
  }
}

TEST_F(MapInterpreterDirectionalTest, NotMayBeDirectionalLeavesTheCellAlone) {
  auto map = CorridorFloorOpenTo("N");
  auto interpreter = MakeInterpreter({map});
  auto floor = VirtualCell::Copy(*map->GetCell(3, 3));
  // The last argument forbids shaping. Otherwise this floor, open to the North, would become a
  // CorridorFloorU even though the cell's kind qualifies.
  interpreter->ConvertDirectionalFloor(*map, *floor, false);
  EXPECT_EQ(floor->Type(), CT::CorridorFloor);
  auto column = VirtualCell::Copy(*map->GetCell(2, 2));
  column->SetType(CT::CorridorColumn);
  interpreter->ConvertDirectionalColumn(*map, *column, false);
  EXPECT_EQ(column->Type(), CT::CorridorColumn);
}

TEST_F(MapInterpreterDirectionalTest, InsideRoomTileNeedsFourRoomFloorNeighbours) {
  auto map = DrawnMap({"+-+-+", "|r r|", "+-+-+"});
  auto interpreter = MakeInterpreter({map});
  // East and West of (2,1) are already room floors, so after this change just the two column
  // positions still stand in the way.
  map->GetCell(2, 1)->SetType(CT::RoomFloor);
  EXPECT_FALSE(interpreter->CheckInsideRoomTile(*map, CellLocation(2, 1)));
  // (2,1)'s North and South are column positions; make them room floors too.
  map->GetCell(2, 0)->SetType(CT::RoomFloorInside);
  // Different room floor kinds are used on purpose of coverage: neighbours that have already been
  // shaped must still count as room floor.
  map->GetCell(2, 2)->SetType(CT::RoomFloorCorner);
  EXPECT_TRUE(interpreter->CheckInsideRoomTile(*map, CellLocation(2, 1)));
  // At the edge a neighbour lies outside.
  EXPECT_FALSE(interpreter->CheckInsideRoomTile(*map, CellLocation(0, 1)));
}

}  // namespace
}  // namespace DungeonGenerator::interpretation_test
