/*
 * Checks single cell conversions of the map interpreter one at a time, without interpreting a
 * whole map. A small map is drawn as text, one of its cells is copied, and a lambda hands that
 * copy to the conversion under test while the map supplies the neighbours. The resulting type,
 * orientation and piece list are read from the copy. Flags on the fixture's settings steer the
 * outcome, so a test sets them before it asks for the conversion.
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

class MapInterpreterConversionsTest : public InterpreterFixture {
 protected:
  // A converted copy of the map's cell; the map itself stays as it was.
  template <class Step>
  std::unique_ptr<VirtualCell> Converted(const VirtualMap& map, int x, int y, Step step) {
    // No maps are handed over here: the conversion gets its map as an argument, and a new
    // interpreter per call carries nothing over from an earlier conversion.
    auto interpreter = MakeInterpreter({});
    auto cell = VirtualCell::Copy(*map.GetCell(x, y));
    step(*interpreter, *cell);
    return cell;
  }
};

// Column position (2,2) with the four passages around it drawn as given: N, E, S, W.
std::shared_ptr<VirtualMap> ColumnWith(char n, char e, char s, char w) {
  // Rows are listed from the top while y grows upwards, so the top string is y = 3 and its index 2
  // is the passage at (2,3), north of the column. Index 3 of the middle row is (3,2), to the east.
  std::string top = "|o|o|", middle = "+-+-+", bottom = "|o|o|";
  top[2] = n;
  middle[3] = e;
  bottom[2] = s;
  middle[1] = w;
  return DrawnMap({"+-+-+", top, middle, bottom, "+-+-+"});
}

TEST_F(MapInterpreterConversionsTest, ColumnKindComesFromTheFirstDoorOrTheWallsAround) {
  struct Case {
    char n, e, s, w;
    CT expected;
    bool built;
  };
  // In the first row the door to the east outweighs the corridor walls beside it; in the third the
  // single room wall to the north outweighs three corridor walls.
  const Case cases[] = {
      {'|', 'D', '|', '-', CT::PassageColumn, true},
      {'|', '-', '|', '-', CT::CorridorColumn, true},
      {'W', '-', '|', '-', CT::RoomColumn, true},
      // A corridor wall after a room wall leaves the column a room column.
      {'|', 'W', '|', '-', CT::RoomColumn, true},
      // Two walls at a right angle make a corner without a column.
      {'|', '-', ' ', ' ', CT::None, false},
      {' ', ' ', ' ', ' ', CT::None, false},
  };
  for (const Case& c : cases) {
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    SCOPED_TRACE((std::string{c.n, c.e, c.s, c.w}));
    auto map = ColumnWith(c.n, c.e, c.s, c.w);
    bool built = false;
    auto cell = Converted(
        *map, 2, 2, [&](MapInterpreterBase& i, VirtualCell& v) { built = i.ConvertColumn(*map, v, true); });
    EXPECT_EQ(cell->Type(), c.expected);
    EXPECT_EQ(built, c.built);
  }
}

TEST_F(MapInterpreterConversionsTest, DrawWallCornersKeepsTheCornerColumn) {
  // The same two walls, north and east, give no column while this flag is clear.
  settings.drawWallCorners = true;
  auto map = ColumnWith('|', '-', ' ', ' ');
  auto cell =
      Converted(*map, 2, 2, [&](MapInterpreterBase& i, VirtualCell& v) { i.ConvertColumn(*map, v, true); });
  EXPECT_EQ(cell->Type(), CT::CorridorColumn);
}

// A 2 x 2 room without inner walls: its centre column position has nothing around it.
std::shared_ptr<VirtualMap> OpenRoom() {
  // Each of the four passages around (2,2) is open. The room's size counts floor positions, not
  // cells: 2 x 2 means floors at x and y of 1 and 3.
  auto map = DrawnMap({"+W+W+", "Wr rW", "+ + +", "Wr rW", "+W+W+"});
  AddRoom(*map, CellLocation(1, 1), 2, 2);
  return map;
}

TEST_F(MapInterpreterConversionsTest, ColumnInsideARoomFollowsCreateColumnsInRooms) {
  auto map = OpenRoom();
  // Without the flag the position is removable, so nothing is built there and rooms get a
  // continuous floor.
  auto plain =
      Converted(*map, 2, 2, [&](MapInterpreterBase& i, VirtualCell& v) { i.ConvertColumn(*map, v, true); });
  EXPECT_EQ(plain->Type(), CT::None);

  settings.createColumnsInRooms = true;
  auto column =
      Converted(*map, 2, 2, [&](MapInterpreterBase& i, VirtualCell& v) { i.ConvertColumn(*map, v, true); });
  EXPECT_EQ(column->Type(), CT::InsideRoomColumn);
}

TEST_F(MapInterpreterConversionsTest, WallRenderingKeepsOnlyWallsThatBorderAFloor) {
  auto map = DrawnMap({"+-+-+", "|#|o|", "+-+-+"});
  struct Case {
    int x, y;
    bool rendered;
    CT after;
  };
  // The wall (2,1) has the floor (3,1) to its east and (3,0) has it to the north, so both stay.
  // The wall (1,0) touches just the rock at (1,1) and the map's edge, so it turns into an open
  // passage.
  for (const Case c : {Case{2, 1, true, CT::CorridorWall}, Case{1, 0, false, CT::EmptyPassage},
                       Case{3, 0, true, CT::CorridorWall}}) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ")");
    bool rendered = false;
    auto cell = Converted(*map, c.x, c.y, [&](MapInterpreterBase& i, VirtualCell& v) {
      rendered = i.CheckWallRendering(*map, v);
    });
    EXPECT_EQ(rendered, c.rendered);
    EXPECT_EQ(cell->Type(), c.after);
  }
  // The conversion above changed a copy, so the map's own cell has to be opened by hand to test a
  // position that holds no wall to begin with.
  map->GetCell(1, 0)->SetType(CT::EmptyPassage);
  // Starts as true so that the expected false must come from the call.
  bool rendered = true;
  Converted(*map, 1, 0,
            [&](MapInterpreterBase& i, VirtualCell& v) { rendered = i.CheckWallRendering(*map, v); });
  EXPECT_FALSE(rendered);
}

TEST_F(MapInterpreterConversionsTest, RockFollowsDrawRocks) {
  auto map = DrawnMap({"+-+", "|#|", "+-+"});
  auto none = Converted(*map, 1, 1, [&](MapInterpreterBase& i, VirtualCell& v) { i.ConvertRock(*map, v); });
  EXPECT_EQ(none->Type(), CT::None);
  // Rock is the type the cell started with; with the flag clear the conversion erased it.
  settings.drawRocks = true;
  auto rock = Converted(*map, 1, 1, [&](MapInterpreterBase& i, VirtualCell& v) { i.ConvertRock(*map, v); });
  EXPECT_EQ(rock->Type(), CT::Rock);
}

TEST_F(MapInterpreterConversionsTest, CeilingOnlyOverFloorsAndWithTheFloorsOrientation) {
  settings.addCeilingToCorridors = true;
  settings.addCeilingToRooms = true;
  auto map = DrawnMap({"+-+-+", "|o r|", "+-+-+"});
  // A direction other than the default shows that the ceiling takes it over. It is set on the map
  // because the copy is taken from there.
  map->GetCell(1, 1)->SetOrientation(DT::South);
  auto corridor =
      Converted(*map, 1, 1, [&](MapInterpreterBase& i, VirtualCell& v) { i.ConvertCeiling(*map, v); });
  // An assertion that stops the test, since the next lines index the second piece.
  ASSERT_EQ(corridor->instances.size(), 2u);
  EXPECT_EQ(corridor->instances[1]->type, CT::CorridorCeiling);
  EXPECT_EQ(corridor->instances[1]->dir, DT::South);
  auto room =
      Converted(*map, 3, 1, [&](MapInterpreterBase& i, VirtualCell& v) { i.ConvertCeiling(*map, v); });
  // The map's cell still has its single floor piece; the ceiling was added to the copy.
  EXPECT_EQ(TypesAt(*map, 3, 1), std::vector<CT>{CT::RoomFloor});
  ASSERT_EQ(room->instances.size(), 2u);
  EXPECT_EQ(room->instances[1]->type, CT::RoomCeiling);
  auto wall =
      Converted(*map, 0, 1, [&](MapInterpreterBase& i, VirtualCell& v) { i.ConvertCeiling(*map, v); });
  EXPECT_EQ(wall->instances.size(), 1u);
}

TEST_F(MapInterpreterConversionsTest, ConvertWallMakesStraightDirectionalWallsAndFallsBackToPerimeter) {
  auto map = DrawnMap({"+-+-+", "|o|o|", "+-+-+"});
  // Gives the inner wall a room kind, so that both the room and the corridor version of the
  // straight piece are covered.
  map->GetCell(2, 1)->SetType(CT::RoomWall);
  settings.useDirectionalFloors = true;
  // A wall running north to south, like (2,1), faces East; one running east to west, like (1,0),
  // faces North. The return value is false for these straight pieces and true for the perimeter
  // below.
  auto inner = Converted(
      *map, 2, 1, [&](MapInterpreterBase& i, VirtualCell& v) { EXPECT_FALSE(i.ConvertWall(*map, v)); });
  EXPECT_EQ(inner->Type(), CT::RoomWallI);
  EXPECT_EQ(inner->Orientation(), DT::East);
  auto outer = Converted(
      *map, 1, 0, [&](MapInterpreterBase& i, VirtualCell& v) { EXPECT_FALSE(i.ConvertWall(*map, v)); });
  EXPECT_EQ(outer->Type(), CT::CorridorWallI);
  EXPECT_EQ(outer->Orientation(), DT::North);
  // The directional flag is still set, yet the outer wall (1,0) now becomes a perimeter piece: at
  // the map's edge the perimeter setting goes first.
  settings.usePerimeter = true;
  auto perimeter = Converted(
      *map, 1, 0, [&](MapInterpreterBase& i, VirtualCell& v) { EXPECT_TRUE(i.ConvertWall(*map, v)); });
  EXPECT_EQ(perimeter->Type(), CT::PerimeterWall);
}

TEST_F(MapInterpreterConversionsTest, WithoutSettingsTheInterpreterRefusesToConvert) {
  // Built directly, with no settings component bound. The conversion has to throw instead of
  // treating missing settings as clear flags, which would quietly erase the rock.
  StandardMapInterpreter orphan;
  auto map = DrawnMap({"+-+", "|#|", "+-+"});
  auto cell = VirtualCell::Copy(*map->GetCell(1, 1));
  EXPECT_THROW(orphan.ConvertRock(*map, *cell), InvalidOperationError);
}

}  // namespace
}  // namespace DungeonGenerator::interpretation_test
