/*
 * Checks the interpreter that turns map cells into pieces lying one unit apart, with passages
 * becoming floor pieces of their own. Reading the maps rewrites their cells in place; tests that
 * also build look up the resulting pieces by world position in the fixture's physical map. Walls
 * and columns end as nothing, or as rock when rock is drawn. Further tests cover doors, ceilings,
 * ladders between storeys, bad input and a set of random mazes.
 */
#include "interpretation/section_interpreter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generation/generator_values.h"
#include "interpretation/section_interpreter_settings.h"
#include "model/errors.h"
#include "tests/generation/room_test_maps.h"
#include "tests/interpretation/interpretation_test_support.h"

namespace DungeonGenerator {
namespace {

using interpretation_test::AddRoom;
using interpretation_test::BuiltPiece;
using interpretation_test::DirAt;
using interpretation_test::DrawnMap;
using interpretation_test::Maps;
using interpretation_test::TypeAt;
using interpretation_test::TypesAt;
using CT = CellType;
using DT = DirectionType;

// The section interpreter with its settings.
class SectionInterpreterTest : public interpretation_test::InterpreterFixtureOf<SectionMapInterpreter> {};

// A corridor along the top with a branch down from its middle; rock in the lower corners.
std::shared_ptr<VirtualMap> Junction() {
  // The corridor lies at y = 3 with floors at x = 1, 3 and 5, and the branch ends at (3,1). The
  // passages (2,3), (4,3) and (3,2) are open.
  return DrawnMap({
      "+-+-+-+",
      "|o o o|",
      "+-+ +-+",
      "|#|o|#|",
      "+-+-+-+",
  });
}

bool IsWallOrColumnOrPassage(CT t) {
  // The wall and column checks are members of a cell, so a bare type needs a throwaway cell to be
  // tested.
  VirtualCell probe(CellLocation(0, 0));
  probe.SetType(t);
  return probe.IsWall() || probe.IsColumn() || t == CT::EmptyPassage;
}

TEST_F(SectionInterpreterTest, NeighbouringSectionsAreOneCellApart) {
  auto interpreter = MakeInterpreter({});
  EXPECT_EQ(&interpreter->Settings(), &settings);
  EXPECT_EQ(interpreter->TileSeparationSteps(), 1);
  // World x and y equal the cell's coordinates with no scaling, which is why later tests look up
  // built pieces at the cell's own numbers.
  EXPECT_EQ(interpreter->GetWorldLocation(CellLocation(7, 2), 1), (MetricLocation{7.0f, 2.0f, 1}));
}

TEST_F(SectionInterpreterTest, InterpretingTurnsShapedFloorsOnForGood) {
  // Stops the test if the flag is already set, since the check after reading would then prove
  // nothing.
  ASSERT_FALSE(settings.useDirectionalFloors);
  auto map = Junction();
  // The interpreter is a temporary and is gone after this line. The flag is still seen afterwards
  // because it is written to the fixture's settings, not to a copy.
  MakeInterpreter({map})->ReadMaps({map});
  EXPECT_TRUE(settings.useDirectionalFloors);
  // The floors were shaped in that same interpretation.
  EXPECT_EQ(TypeAt(*map, 1, 3), CT::CorridorFloorU);
}

// One position of a small drawn map and the piece it becomes.
struct ShapeCase {
  // Becomes part of the test's name, so it has to be unique within the suite and made of letters
  // and digits.
  std::string name;
  std::vector<std::string> rows;
  CellLocation at;
  CT type;
  DT dir;
};

// The base fixture already derives from the framework's test class, so just the parameter
// interface is added; TestWithParam would bring in that class a second time.
class SectionShapeTest : public SectionInterpreterTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SectionShapeTest, FloorTakesTheShapeOfItsOpenSides) {
  const ShapeCase& c = GetParam();
  auto map = DrawnMap(c.rows);
  MakeInterpreter({map})->ReadMaps({map});
  // Compares the full list of pieces, so an extra piece at the position, such as a ceiling, would
  // fail too.
  EXPECT_EQ(TypesAt(*map, c.at.x, c.at.y), (std::vector<CT>{c.type}));
  EXPECT_EQ(DirAt(*map, c.at.x, c.at.y), c.dir);
}

// Rows run from the top down: in a five-row drawing the first is y = 4. The floor at (3,3) is open
// to East, South and West here, to four sides in the crossing, and to South and West in the bend.
const std::vector<std::string> kJunction = {"+-+-+-+", "|o o o|", "+-+ +-+", "|#|o|#|", "+-+-+-+"};
const std::vector<std::string> kCrossing = {"+-+-+-+", "|#|o|#|", "+-+ +-+", "|o o o|",
                                            "+-+ +-+", "|#|o|#|", "+-+-+-+"};
const std::vector<std::string> kBend = {"+-+-+", "|o o|", "+-+ +", "|#|o|", "+-+-+"};

INSTANTIATE_TEST_SUITE_P(
    Shapes, SectionShapeTest,
    ::testing::Values(
        // A dead end open to the East faces North; open to the West it faces South.
        ShapeCase{"DeadEndOpenEast", kJunction, CellLocation(1, 3), CT::CorridorFloorU, DT::North},
        ShapeCase{"DeadEndOpenWest", kJunction, CellLocation(5, 3), CT::CorridorFloorU, DT::South},
        ShapeCase{"DeadEndOpenNorth", kJunction, CellLocation(3, 1), CT::CorridorFloorU, DT::West},
        ShapeCase{"JunctionClosedNorth", kJunction, CellLocation(3, 3), CT::CorridorFloorT, DT::West},
        // Former passages are straights between the two floor positions they join.
        ShapeCase{"PassageEastWest", kJunction, CellLocation(2, 3), CT::CorridorFloorI, DT::South},
        ShapeCase{"PassageNorthSouth", kJunction, CellLocation(3, 2), CT::CorridorFloorI, DT::East},
        ShapeCase{"Crossing", kCrossing, CellLocation(3, 3), CT::CorridorFloorX, DT::None},
        ShapeCase{"BendSouthWest", kBend, CellLocation(3, 3), CT::CorridorFloorL, DT::East},
        ShapeCase{"Enclosed", {"+-+", "|o|", "+-+"}, CellLocation(1, 1), CT::CorridorFloor, DT::None},
        // Every open passage becomes floor, even one between two rock positions.
        ShapeCase{"PassageBetweenRock",
                  {"+-+-+", "|# #|", "+-+-+"},
                  CellLocation(2, 1),
                  CT::CorridorFloor,
                  DT::None}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST_F(SectionInterpreterTest, OnlyFloorsAndDoorsAreBuiltWithoutRock) {
  settings.drawDoors = true;
  auto map = DrawnMap({
      "+-+-+-+",
      "|o o o|",
      "+-+D+-+",
      "|#|o|#|",
      "+-+-+-+",
  });
  ReadAndBuild({map});
  // Scans border cells as well as the inside, because outer walls and columns have to disappear
  // too.
  for (std::int32_t x = 0; x < map->width; ++x)
    for (std::int32_t y = 0; y < map->height; ++y)
      EXPECT_FALSE(IsWallOrColumnOrPassage(TypeAt(*map, x, y))) << CellLocation(x, y).ToString();
  // The loop below would pass on an empty list, so something must have been built first.
  ASSERT_FALSE(physical.pieces.empty());
  for (const BuiltPiece& p : physical.pieces)
    EXPECT_TRUE(VirtualCell::IsFloor(p.type) || VirtualCell::IsDoor(p.type)) << CellTypeName(p.type);
  // The door stays; the floor beyond it counts it as an open side.
  EXPECT_EQ(TypeAt(*map, 3, 2), CT::Door);
  // The door to the north is this floor's single opening; if it did not count, the floor would
  // stay a plain CorridorFloor.
  EXPECT_EQ(TypeAt(*map, 3, 1), CT::CorridorFloorU);
  EXPECT_EQ(physical.PiecesAt(3.0f, 2.0f).size(), 1u);
  EXPECT_TRUE(physical.PiecesAt(0.0f, 0.0f).empty());
}

TEST_F(SectionInterpreterTest, WithRockEveryWallColumnAndRockPositionIsBuiltAsRock) {
  settings.drawRocks = true;
  auto map = Junction();
  ReadAndBuild({map});
  // In order: a corner column, a wall on the top edge, a wall on the left edge, an inner column
  // and a drawn rock.
  for (const CellLocation l :
       {CellLocation(0, 0), CellLocation(1, 4), CellLocation(0, 3), CellLocation(2, 2), CellLocation(1, 1)})
    EXPECT_EQ(TypesAt(*map, l.x, l.y), (std::vector<CT>{CT::Rock})) << l.ToString();
  EXPECT_EQ(physical.PiecesAt(1.0f, 1.0f).front().type, CT::Rock);
}

TEST_F(SectionInterpreterTest, AnOpenedDoorLeavesAnUnbuiltPassage) {
  // The door flag stays clear, so the door is opened during reading. Unlike a passage that was
  // open in the drawing, it does not become floor afterwards.
  auto map = DrawnMap({"+-+-+", "|oDo|", "+-+-+"});
  ReadAndBuild({map});
  EXPECT_EQ(TypesAt(*map, 2, 1), (std::vector<CT>{CT::EmptyPassage}));
  EXPECT_TRUE(physical.PiecesAt(2.0f, 1.0f).empty());
  // The floors on both sides still open towards it.
  EXPECT_EQ(TypeAt(*map, 1, 1), CT::CorridorFloorU);
  // Open to the East gives North, the same as a dead end beside an ordinary passage.
  EXPECT_EQ(DirAt(*map, 1, 1), DT::North);
}

TEST_F(SectionInterpreterTest, ThreeDeeFloorsGetCeilingsAndTheLadderBetweenStoreys) {
  driver.mapDimensionsType = MapDimensionsType::THREE_DEE;
  // These values are not fixture members but shared by the whole program, and have to be in place
  // before the maps are read.
  GeneratorValues::multiStorey = true;
  GeneratorValues::numberOfStoreys = 2;
  settings.addCeilingToCorridors = true;
  auto lower = DrawnMap(kJunction, 0);
  auto upper = DrawnMap(kJunction, 1);
  // The ladder rises where the lower storey's end and the upper storey's start meet, so both name
  // the same position.
  lower->end = CellLocation(1, 3);
  upper->start = CellLocation(1, 3);
  MakeInterpreter({lower, upper})->ReadMaps({lower, upper});

  EXPECT_EQ(TypesAt(*lower, 3, 3), (std::vector<CT>{CT::CorridorFloorT, CT::CorridorCeiling}));
  EXPECT_EQ(TypesAt(*lower, 2, 3), (std::vector<CT>{CT::CorridorFloorI, CT::CorridorCeiling}));
  // At the ladder's foot the ladder takes the place of the ceiling, which would otherwise block
  // the way up. It faces North like the dead-end floor it stands on.
  EXPECT_EQ(TypesAt(*lower, 1, 3), (std::vector<CT>{CT::CorridorFloorU, CT::Ladder}));
  EXPECT_EQ(lower->GetCell(1, 3)->instances[1]->dir, DT::North);
  // The floor above the ladder is emptied to None but keeps its place in the list, so the ceiling
  // is still the second piece.
  EXPECT_EQ(TypesAt(*upper, 1, 3), (std::vector<CT>{CT::None, CT::CorridorCeiling}));
}

TEST_F(SectionInterpreterTest, StoreysGetNoStairways) {
  const auto room = [](std::int32_t storey) {
    // Two room floors side by side on both storeys, with no ladder openings set: a pair of
    // positions that a stairway could use.
    auto map = DrawnMap({"+W+W+", "Wr rW", "+W+W+"}, storey);
    AddRoom(*map, CellLocation(1, 1), 2, 1);
    return map;
  };
  auto lower = room(0);
  auto upper = room(1);
  auto interpreter = MakeInterpreter({lower, upper});
  interpreter->ReadMaps({lower, upper});
  EXPECT_EQ(interpreter->nStairs, 0);
  for (const auto& map : {lower, upper})
    for (std::int32_t x = 0; x < map->width; ++x)
      for (std::int32_t y = 0; y < map->height; ++y)
        for (CT t : TypesAt(*map, x, y)) EXPECT_NE(t, CT::Ladder2);
  // The upper storey keeps its floor where a stairway would have arrived.
  EXPECT_EQ(TypeAt(*upper, 1, 1), CT::RoomFloorInside);
}

TEST_F(SectionInterpreterTest, AMissingStoreyOrSettingsComponentEndsTheGenerationAndChangesNothing) {
  auto map = Junction();
  // The first storey is valid, so the two checks that follow show that nothing was converted and
  // no flag was set before the null was noticed.
  EXPECT_THROW(MakeInterpreter({map, nullptr})->ReadMaps({map, nullptr}), ArgumentError);
  EXPECT_FALSE(settings.useDirectionalFloors);
  EXPECT_EQ(TypeAt(*map, 2, 3), CT::EmptyPassage);
  // Made without a settings component; reading has to fail before it touches the map.
  SectionMapInterpreter unbound;
  EXPECT_THROW(unbound.ReadMaps({map}), InvalidOperationError);
  EXPECT_EQ(TypeAt(*map, 2, 3), CT::EmptyPassage);
}

TEST_F(SectionInterpreterTest, GeneratedMazesKeepOnlyFloorsDoorsAndNothing) {
  // Needed for the check below: an opened door would leave an EmptyPassage, which is neither
  // floor, door nor none.
  settings.drawDoors = true;
  // Fixed seeds give the same mazes on each run, and a failure message names the seed that
  // reproduces it.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    auto map = std::make_shared<VirtualMap>(room_test::RandomMaze(seed, 7, 6));
    // Stops at the first exception, so that a half-converted map is not checked cell by cell.
    ASSERT_NO_THROW(MakeInterpreter({map})->ReadMaps({map})) << "seed " << seed;
    for (std::int32_t x = 0; x < map->width; ++x) {
      for (std::int32_t y = 0; y < map->height; ++y) {
        const VirtualCell& cell = *map->GetCell(x, y);
        EXPECT_TRUE(cell.IsFloor() || cell.IsDoor() || cell.IsNone()) << cell.ToString() << " seed " << seed;
      }
    }
  }
}

}  // namespace
}  // namespace DungeonGenerator
