/*
 * Draws small maps as text, runs StandardMapInterpreter over them and compares cell types,
 * directions and, in places, the built pieces with hand-worked values. Interpretation changes the
 * map object it is given, so a test that needs two results draws two maps. The settings and the
 * record of built pieces belong to the fixture, so flags, UseThreeDee and UseStoreys must come
 * before Interpret. In a drawing the bottom text row is y = 0; floor positions have two odd
 * coordinates, columns two even ones and passages one of each.
 */
#include "interpretation/standard_map_interpreter.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "interpretation_test_support.h"
#include "model/mersenne_twister.h"
#include "model/random.h"

namespace DungeonGenerator::interpretation_test {
namespace {

using CT = CellType;
using DT = DirectionType;

using StandardMapInterpreterTest = InterpreterFixture;

// Three corridor floors, a door, a rock position; two by two floor positions.
std::shared_ptr<VirtualMap> SmallMaze() {
  // The upper floors are (1,3) and (3,3), the door is (1,2), and the rock at (3,1) lies below the
  // wall (3,2).
  return DrawnMap({
      "+-+-+",
      "|o o|",
      "+D+-+",
      "|o|#|",
      "+-+-+",
  });
}

TEST_F(StandardMapInterpreterTest, EveryFlagClearOnAThreeDeeStorey) {
  UseThreeDee();
  auto map = SmallMaze();
  Interpret({map});

  struct Expected {
    int x, y;
    CT type;
    DT dir;
  };
  // Lists all 25 cells of the 5 x 5 grid. A column's fate depends on what meets there: (2,4)
  // stands between the built walls (1,4) and (3,4) in a straight line and stays, while (4,2)
  // touches the built walls (3,2) and (4,3) at a right angle and goes.
  const std::vector<Expected> table = {
      // Floors without ceilings, nothing at rock.
      {1, 1, CT::CorridorFloor, DT::None},
      {1, 3, CT::CorridorFloor, DT::None},
      {3, 3, CT::CorridorFloor, DT::None},
      {3, 1, CT::None, DT::None},
      // The door becomes an open passage.
      {1, 2, CT::EmptyPassage, DT::North},
      {2, 3, CT::EmptyPassage, DT::None},
      // Walls that border a floor face North between floors above each other, East otherwise.
      {3, 2, CT::CorridorWall, DT::North},
      {2, 1, CT::CorridorWall, DT::East},
      {1, 0, CT::CorridorWall, DT::North},
      {0, 1, CT::CorridorWall, DT::East},
      {0, 3, CT::CorridorWall, DT::East},
      {1, 4, CT::CorridorWall, DT::North},
      {3, 4, CT::CorridorWall, DT::North},
      {4, 3, CT::CorridorWall, DT::East},
      // Walls between non-floors are not built.
      {3, 0, CT::EmptyPassage, DT::None},
      {4, 1, CT::EmptyPassage, DT::None},
      // Columns: the unconverted door still makes passage columns; corners go.
      {2, 2, CT::PassageColumn, DT::None},
      {0, 2, CT::PassageColumn, DT::None},
      {2, 4, CT::CorridorColumn, DT::None},
      {0, 0, CT::None, DT::None},
      {2, 0, CT::None, DT::None},
      {4, 0, CT::None, DT::None},
      {4, 2, CT::None, DT::None},
      {0, 4, CT::None, DT::None},
      {4, 4, CT::None, DT::None},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(testing::Message() << "(" << e.x << "," << e.y << ")");
    // Comparing with a one-element list also proves that the cell got no ceiling or other second
    // piece.
    EXPECT_EQ(TypesAt(*map, e.x, e.y), std::vector<CT>{e.type});
    EXPECT_EQ(DirAt(*map, e.x, e.y), e.dir);
  }
  // 3 floors, 8 walls and 3 columns are built; nothing else.
  EXPECT_EQ(physical.pieces.size(), 14u);
}

// Both ceiling flags stay set throughout; only the switch to three dimensions between the two runs
// makes the ceilings appear.
TEST_F(StandardMapInterpreterTest, CeilingsFollowTheirFlagsOnlyInThreeDee) {
  settings.addCeilingToCorridors = true;
  settings.addCeilingToRooms = true;
  auto flat = SmallMaze();
  Interpret({flat});
  EXPECT_EQ(TypesAt(*flat, 1, 1), std::vector<CT>{CT::CorridorFloor});

  UseThreeDee();
  auto solid = SmallMaze();
  // The cell is drawn as a corridor floor. Marking it as a room cell lets one map test both flags,
  // with (1,1) following the corridor flag and (3,3) the room flag.
  solid->AddRoomCell(CellLocation(3, 3));
  Interpret({solid});
  EXPECT_EQ(TypesAt(*solid, 1, 1), (std::vector<CT>{CT::CorridorFloor, CT::CorridorCeiling}));
  EXPECT_EQ(TypesAt(*solid, 3, 3), (std::vector<CT>{CT::RoomFloor, CT::RoomCeiling}));
}

TEST_F(StandardMapInterpreterTest, DoorsBetweenRoomsBecomeRoomDoorsFacingByTheWallRule) {
  settings.drawDoors = true;
  struct Case {
    const char* row;
    CT expected;
  };
  // A door counts as a room door only with a room on both sides; one corridor side is enough to
  // make it a plain Door.
  for (const Case c : {Case{"|rDr|", CT::RoomDoor}, Case{"|rDo|", CT::Door}, Case{"|oDo|", CT::Door}}) {
    SCOPED_TRACE(c.row);
    auto map = DrawnMap({"+-+-+", c.row, "+-+-+"});
    // Whatever the generator said, the wall rule decides.
    map->GetCell(2, 1)->SetOrientation(DT::West);
    Interpret({map});
    EXPECT_EQ(TypeAt(*map, 2, 1), c.expected);
    EXPECT_EQ(DirAt(*map, 2, 1), DT::East);
  }
  // Here the door joins (1,1) and (1,3), one above the other, so it faces North instead of East.
  auto upright = DrawnMap({"+-+", "|r|", "+D+", "|r|", "+-+"});
  upright->GetCell(1, 2)->SetOrientation(DT::South);
  Interpret({upright});
  EXPECT_EQ(TypeAt(*upright, 1, 2), CT::RoomDoor);
  EXPECT_EQ(DirAt(*upright, 1, 2), DT::North);
}

// Four floors with nothing but open passages between them. The only walls are the eight on the
// outer edge, so the middle column position (2,2) touches none.
std::shared_ptr<VirtualMap> OpenSquare() {
  return DrawnMap({
      "+-+-+",
      "|o o|",
      "+ + +",
      "|o o|",
      "+-+-+",
  });
}

TEST_F(StandardMapInterpreterTest, PerimeterWallsFaceIntoTheMapAndColumnsRingIt) {
  settings.usePerimeter = true;
  auto map = OpenSquare();
  Interpret({map});
  // The direction follows from the edge: x = 0 looks East, x = 4 West, y = 0 North and y = 4
  // South.
  const std::vector<std::tuple<int, int, DT>> walls = {
      {0, 1, DT::East},  {0, 3, DT::East},  {4, 1, DT::West},  {4, 3, DT::West},
      {1, 0, DT::North}, {3, 0, DT::North}, {1, 4, DT::South}, {3, 4, DT::South}};
  for (const auto& [x, y, dir] : walls) {
    SCOPED_TRACE(testing::Message() << "(" << x << "," << y << ")");
    EXPECT_EQ(TypeAt(*map, x, y), CT::PerimeterWall);
    EXPECT_EQ(DirAt(*map, x, y), dir);
  }
  // These are the eight edge positions with two even coordinates. The corners are among them,
  // although they vanish when perimeter columns are not made.
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {4, 0}, {0, 2}, {4, 2}, {0, 4}, {2, 4}, {4, 4}}) {
    EXPECT_EQ(TypeAt(*map, x, y), CT::PerimeterColumn) << x << "," << y;
  }
  EXPECT_EQ(TypeAt(*map, 2, 2), CT::None);
}

// The walls still turn into perimeter walls; only the columns go back to the ordinary rule, which
// keeps (2,0) in a straight run and drops the corner (0,0).
TEST_F(StandardMapInterpreterTest, InternalPerimeterMakesNoPerimeterColumn) {
  settings.usePerimeter = true;
  settings.internalPerimeter = true;
  auto map = OpenSquare();
  Interpret({map});
  EXPECT_EQ(TypeAt(*map, 0, 1), CT::PerimeterWall);
  for (const auto& cell : map->GetAllCells()) {
    if (cell) {
      EXPECT_NE(cell->Type(), CT::PerimeterColumn) << cell->ToString();
    }
  }
  // The edge columns between two perimeter walls stay ordinary columns.
  EXPECT_EQ(TypeAt(*map, 2, 0), CT::CorridorColumn);
  EXPECT_EQ(TypeAt(*map, 0, 0), CT::None);
}

// Three storeys of two floor positions each, joined end to start.
Maps ThreeStoreys() {
  Maps maps;
  for (int s = 0; s < 3; ++s) maps.push_back(DrawnMap({"+-+-+", "|o o|", "+-+-+"}, s));
  const CellLocation left(1, 1), right(3, 1);
  // Each end shares its cell with the start one storey up: (3,1) links storeys 0 and 1, (1,1)
  // links 1 and 2. A ladder and the opening above it therefore line up.
  maps[0]->start = left;
  maps[0]->end = right;
  maps[1]->start = right;
  maps[1]->end = left;
  maps[2]->start = left;
  maps[2]->end = right;
  return maps;
}

TEST_F(StandardMapInterpreterTest, LaddersJoinStoreyEndsToTheStartsAbove) {
  UseThreeDee();
  UseStoreys(3, true);
  settings.addCeilingToCorridors = true;
  Maps maps = ThreeStoreys();
  Interpret(maps);
  EXPECT_EQ(TypesAt(*maps[0], 1, 1), (std::vector<CT>{CT::CorridorFloor, CT::CorridorCeiling}));
  EXPECT_EQ(TypesAt(*maps[0], 3, 1), (std::vector<CT>{CT::CorridorFloor, CT::Ladder}));
  // The arrival cell loses its floor to let the ladder through. None keeps the first place in the
  // list, so the ceiling still comes second.
  EXPECT_EQ(TypesAt(*maps[1], 3, 1), (std::vector<CT>{CT::None, CT::CorridorCeiling}));
  EXPECT_EQ(TypesAt(*maps[1], 1, 1), (std::vector<CT>{CT::CorridorFloor, CT::Ladder}));
  EXPECT_EQ(TypesAt(*maps[2], 1, 1), (std::vector<CT>{CT::None, CT::CorridorCeiling}));
  // The top storey's end is an ordinary floor.
  EXPECT_EQ(TypesAt(*maps[2], 3, 1), (std::vector<CT>{CT::CorridorFloor, CT::CorridorCeiling}));
  // Only the ceiling is built over an arrival opening.
  const auto arrival = physical.PiecesAt(1.5f, 0.5f, 1);
  // Grid cell (3,1) lies at world (1.5, 0.5). The None entry builds nothing, which leaves one
  // piece; the assertion also stops the test before it indexes an empty list.
  ASSERT_EQ(arrival.size(), 1u);
  EXPECT_EQ(arrival[0].type, CT::CorridorCeiling);
}

// The maps still carry matching starts and ends, but without the multi-storey flag these must cut
// no opening and place no ladder.
TEST_F(StandardMapInterpreterTest, WithoutMultiStoreyEveryStoreyIsClosed) {
  UseThreeDee();
  UseStoreys(3, false);
  settings.addCeilingToCorridors = true;
  Maps maps = ThreeStoreys();
  Interpret(maps);
  for (const auto& map : maps) {
    EXPECT_EQ(TypesAt(*map, 1, 1), (std::vector<CT>{CT::CorridorFloor, CT::CorridorCeiling}));
    EXPECT_EQ(TypesAt(*map, 3, 1), (std::vector<CT>{CT::CorridorFloor, CT::CorridorCeiling}));
  }
}

TEST_F(StandardMapInterpreterTest, RandomOrientationsDrawOncePerCellLeftWithoutOneInVisitingOrder) {
  // The run without random orientations shows which cells end up with no direction, and so which
  // cells must consume a draw in the second run.
  auto plain = SmallMaze();
  Interpret({plain});

  settings.randomOrientations = true;
  auto drawn = SmallMaze();
  // Seeding comes right before Interpret, because a draw in between would shift the shared source
  // against the reference generator.
  Random::Instance().Initialize(1234);
  MersenneTwister expected(1234);
  Interpret({drawn});
  int draws = 0;
  bool sawNone = false;
  // The loops must run x outside and y inside, as the interpreter visits cells. Any other order
  // would pair the reference draws with the wrong cells.
  for (int x = 0; x < plain->width; ++x) {
    for (int y = 0; y < plain->height; ++y) {
      SCOPED_TRACE(testing::Message() << "(" << x << "," << y << ")");
      EXPECT_EQ(TypeAt(*drawn, x, y), TypeAt(*plain, x, y));
      if (DirAt(*plain, x, y) == DT::None) {
        const auto value = static_cast<DT>(expected.Next(4));
        sawNone = sawNone || value == DT::None;
        EXPECT_EQ(DirAt(*drawn, x, y), value);
        ++draws;
      } else {
        EXPECT_EQ(DirAt(*drawn, x, y), DirAt(*plain, x, y));
      }
    }
  }
  // Makes sure the comparison was not empty: if no cell lacked a direction, the loop would pass
  // without testing a draw.
  EXPECT_GT(draws, 10);
  // Nothing else drew: the shared source is where the reference is.
  EXPECT_EQ(Random::Instance().Next(1000000), expected.Next(1000000));
}

TEST_F(StandardMapInterpreterTest, WorldLocationIsHalfTheGridWithTheStorey) {
  auto interpreter = MakeInterpreter({});
  // The grid y becomes the third component of the world position and the storey the second: (3,5)
  // on storey 2 gives (1.5, 2, 2.5). Neighbouring floors are two cells, and so one world unit,
  // apart.
  EXPECT_EQ(interpreter->GetWorldLocation(CellLocation(3, 5), 2), (MetricLocation{1.5f, 2.5f, 2}));
  EXPECT_EQ(interpreter->GetWorldPosition(CellLocation(3, 5), 2), base::Vector3(1.5f, 2.0f, 2.5f));
  EXPECT_EQ(interpreter->TileSeparationSteps(), 2);
}

TEST_F(StandardMapInterpreterTest, AMissingStoreyIsRefusedBeforeAnyConversion) {
  auto map = SmallMaze();
  // The null comes last on purpose: a check made storey by storey would already have converted the
  // first map, and its door would no longer be a Door.
  auto interpreter = MakeInterpreter({map, nullptr});
  EXPECT_THROW(interpreter->ReadMaps({map, nullptr}), ArgumentError);
  EXPECT_EQ(TypeAt(*map, 1, 2), CT::Door);
}

}  // namespace
}  // namespace DungeonGenerator::interpretation_test
