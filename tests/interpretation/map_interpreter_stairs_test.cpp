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

using MapInterpreterStairsTest = InterpreterFixture;

// A storey with one 4 x 1 room along the bottom row.
std::shared_ptr<VirtualMap> LongRoom(std::int32_t storey) {
  auto map = DrawnMap({"+W+W+W+W+", "Wr r r rW", "+W+W+W+W+"}, storey);
  AddRoom(*map, CellLocation(1, 1), 4, 1);
  return map;
}

// Two storeys with the same long room, ladder openings at both ends.
Maps TwoLongRooms() {
  Maps maps = {LongRoom(0), LongRoom(1)};
  maps[0]->start = CellLocation(1, 1);
  maps[0]->end = CellLocation(7, 1);
  maps[1]->start = CellLocation(7, 1);
  maps[1]->end = CellLocation(1, 1);
  return maps;
}

TEST_F(MapInterpreterStairsTest, FirstFittingPairRisesFromTheStoreyBelow) {
  UseThreeDee();
  UseStoreys(2, true);
  settings.addCeilingToRooms = true;
  Maps maps = TwoLongRooms();
  auto interpreter = Interpret(maps);
  EXPECT_EQ(interpreter->nStairs, 1);
  // (1,1) is the upper storey's end, so the first pair is (3,1) rising East to (5,1).
  const VirtualCell stairs = *maps[0]->GetCell(3, 1);
  const auto& stairsCell = stairs.instances;
  ASSERT_EQ(stairsCell.size(), 2u);
  EXPECT_TRUE(VirtualCell::IsRoomFloor(stairsCell[0]->type));
  EXPECT_EQ(stairsCell[1]->type, CT::Ladder2);
  EXPECT_EQ(stairsCell[1]->dir, DT::East);
  // No ceiling below at either end of the stairs, no floor above; the upper ceilings stay.
  EXPECT_EQ(TypesAt(*maps[0], 5, 1).size(), 1u);
  EXPECT_TRUE(VirtualCell::IsRoomFloor(TypeAt(*maps[0], 5, 1)));
  EXPECT_EQ(TypesAt(*maps[1], 3, 1), std::vector<CT>{CT::RoomCeiling});
  EXPECT_EQ(TypesAt(*maps[1], 5, 1), std::vector<CT>{CT::RoomCeiling});
  // Elsewhere the ceilings are where they were.
  EXPECT_EQ(TypesAt(*maps[0], 1, 1).back(), CT::RoomCeiling);
  // The stairs are built with the other pieces of the lower storey.
  const auto built = physical.PiecesAt(1.5f, 0.5f, 0);
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[1].type, CT::Ladder2);
}

TEST_F(MapInterpreterStairsTest, OneStoreyGetsNoStairway) {
  Maps maps = {LongRoom(0)};
  auto interpreter = Interpret(maps);
  EXPECT_EQ(interpreter->nStairs, 0);
  for (const auto& cell : maps[0]->GetAllCells()) {
    if (!cell) continue;
    for (const auto& piece : cell->instances) EXPECT_NE(piece->type, CT::Ladder2) << cell->ToString();
  }
}

// A 2 x 1 room beside a corridor floor on both storeys; nothing but the start and end fields
// vary between cases.
Maps ShortRooms() {
  Maps maps;
  for (int s = 0; s < 2; ++s) {
    auto map = DrawnMap({"+W+W+-+", "Wr rWo|", "+W+W+-+"}, s);
    AddRoom(*map, CellLocation(1, 1), 2, 1);
    maps.push_back(map);
  }
  return maps;
}

TEST_F(MapInterpreterStairsTest, LadderOpeningsOfEitherStoreyAreNeverUsed) {
  struct Case {
    const char* name;
    int storey;
    bool isStart;
    int x;
    int expectedStairs;
  };
  const Case cases[] = {
      {"no opening in the room", 0, true, 5, 1},
      {"below start", 0, true, 1, 0},
      {"below end", 0, false, 3, 0},
      {"above start", 1, true, 3, 0},
      {"above end", 1, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Maps maps = ShortRooms();
    CellLocation& field = c.isStart ? maps[c.storey]->start : maps[c.storey]->end;
    field = CellLocation(c.x, 1);
    auto interpreter = Interpret(maps);
    EXPECT_EQ(interpreter->nStairs, c.expectedStairs);
  }
}

TEST_F(MapInterpreterStairsTest, PositionsInDifferentRoomsOfEitherStoreyNeverPair) {
  for (const int split : {0, 1}) {
    SCOPED_TRACE(split);
    Maps maps = ShortRooms();
    // Two one-position rooms side by side through a wall.
    auto divided = DrawnMap({"+W+W+-+", "WrWrWo|", "+W+W+-+"}, split);
    AddRoom(*divided, CellLocation(1, 1), 1, 1);
    AddRoom(*divided, CellLocation(3, 1), 1, 1);
    maps[static_cast<std::size_t>(split)] = divided;
    auto interpreter = Interpret(maps);
    EXPECT_EQ(interpreter->nStairs, 0);
  }
}

TEST_F(MapInterpreterStairsTest, RoomPositionsNextToADoorAreNeverUsed) {
  for (const bool drawDoors : {true, false}) {
    SCOPED_TRACE(drawDoors);
    settings.drawDoors = drawDoors;
    Maps maps = ShortRooms();
    // A door out of the room on the upper storey; without drawDoors it is an open passage by the
    // time the stairs are placed.
    maps[1]->GetCell(4, 1)->SetType(CT::Door);
    maps[1]->GetCell(4, 1)->SetOrientation(DT::East);
    auto interpreter = Interpret(maps);
    EXPECT_EQ(interpreter->nStairs, drawDoors ? 0 : 1);
  }
}

TEST_F(MapInterpreterStairsTest, CounterRunsOverTheWholeGeneration) {
  Maps maps = {LongRoom(0), LongRoom(1), LongRoom(2)};
  auto interpreter = Interpret(maps);
  // Storey 1 rises from 0 at (1,1). Storey 1 has lost its floors there, so storey 2 rises from
  // it at the next pair that is still floor on both: (5,1) to (7,1).
  EXPECT_EQ(interpreter->nStairs, 2);
  EXPECT_EQ(TypesAt(*maps[0], 1, 1).back(), CT::Ladder2);
  EXPECT_TRUE(maps[1]->GetCell(1, 1)->instances.empty());
  EXPECT_EQ(TypesAt(*maps[1], 5, 1).back(), CT::Ladder2);
  EXPECT_EQ(maps[1]->GetCell(5, 1)->instances.back()->dir, DT::East);
  EXPECT_TRUE(maps[2]->GetCell(5, 1)->instances.empty());
  EXPECT_TRUE(maps[2]->GetCell(7, 1)->instances.empty());
}

}  // namespace
}  // namespace DungeonGenerator::interpretation_test
