/*
 * Tests how rooms are carved into a grid map and how doors are then opened from them. Carving
 * turns floor positions into room floor, opens the passages between them and walls the outline,
 * recording each new position in the room, the map and the generator. The door tests start from a
 * carved room and go from the plain opening calls, through the rules that accept or refuse one
 * door, up to the pass over a room's whole outline. Where chance is involved, a counter reseeds
 * the shared random source and tells how many values were drawn.
 */
#include "generation/room_generator.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/log.h"
#include "model/errors.h"
#include "room_test_maps.h"

namespace DungeonGenerator {
namespace {

using room_test::CellTypes;
using room_test::Connections;
using room_test::DrawCounter;
using room_test::DrawnMap;
using Locations = std::vector<CellLocation>;

CellType TypeAt(const VirtualMap& map, std::int32_t x, std::int32_t y) { return map.GetCell(x, y)->Type(); }

// Sizes count floor positions, while cells are addressed on a grid of 2w + 1 by 2h + 1. A 3 x 3
// map thus has a 7 x 7 grid, with floors at 1, 3 and 5, passages where just one coordinate is
// even, and columns where both are.
VirtualMap RockMap(std::int32_t w, std::int32_t h) {
  VirtualMap map(w, h, 0);
  map.ResetToRocks();
  return map;
}

TEST(RoomGeneratorCarving, OneByOneRoomGetsFourWallsAndNoConnection) {
  VirtualMap map = RockMap(3, 3);
  RoomGenerator generator;
  // The arguments are width, height, then the grid coordinates of the lowest corner, which must be
  // a floor position.
  auto room = generator.CreateRoom(map, 1, 1, 3, 3);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(TypeAt(map, 3, 3), CellType::RoomFloor);
  for (CellLocation wall : {CellLocation(3, 4), CellLocation(4, 3), CellLocation(3, 2), CellLocation(2, 3)}) {
    EXPECT_EQ(map.GetCell(wall)->Type(), CellType::RoomWall) << wall.ToString();
  }
  EXPECT_TRUE(Connections(map, CellLocation(3, 3)).empty());
  EXPECT_EQ(room->cells.Items(), (Locations{{3, 3}}));
  EXPECT_EQ(map.roomCells.Items(), (Locations{{3, 3}}));
  EXPECT_EQ(generator.usedLocations.Items(), (Locations{{3, 3}}));
  // Corner columns are left as they were.
  EXPECT_EQ(TypeAt(map, 2, 2), CellType::None);
  EXPECT_EQ(TypeAt(map, 4, 4), CellType::None);
}

TEST(RoomGeneratorCarving, TwoByTwoRoomOpensInnerPassagesAndWallsItsOutline) {
  VirtualMap map = RockMap(3, 3);
  RoomGenerator generator;
  // Covers floors 1 and 3 on both axes, so the inner passages lie at 2 and the outline at 0 and 4.
  auto room = generator.CreateRoom(map, 2, 2, 1, 1);
  ASSERT_NE(room, nullptr);
  // Columns outer, rows inner.
  EXPECT_EQ(room->cells.Items(), (Locations{{1, 1}, {1, 3}, {3, 1}, {3, 3}}));
  for (CellLocation inner :
       {CellLocation(1, 2), CellLocation(3, 2), CellLocation(2, 1), CellLocation(2, 3)}) {
    EXPECT_EQ(map.GetCell(inner)->Type(), CellType::EmptyPassage) << inner.ToString();
  }
  // Two passages per side. Those at coordinate 0 are the map's own border, which becomes room wall
  // as well.
  const Locations outline = {{1, 0}, {3, 0}, {0, 1}, {0, 3}, {1, 4}, {3, 4}, {4, 1}, {4, 3}};
  for (CellLocation wall : outline)
    EXPECT_EQ(map.GetCell(wall)->Type(), CellType::RoomWall) << wall.ToString();
  EXPECT_EQ(Connections(map, {1, 1}), (Locations{{1, 3}, {3, 1}}));
  EXPECT_EQ(Connections(map, {3, 3}), (Locations{{1, 3}, {3, 1}}));
  EXPECT_EQ(TypeAt(map, 2, 2), CellType::None);
}

TEST(RoomGeneratorCarving, RoomOverDugCorridorCutsItAtTheOutline) {
  // A corridor along the bottom row, (1,1) to (9,1), joined except for its first passage.
  VirtualMap map = DrawnMap({
      "+-+-+-+-+-+",
      "|o o o o o|",
      "+-+-+-+-+-+",
  });
  RoomGenerator generator;
  // The room covers (3,1) and (5,1), so its outline lands on (2,1) and (6,1), passages the
  // corridor had open.
  ASSERT_NE(generator.CreateRoom(map, 2, 1, 3, 1), nullptr);
  EXPECT_EQ(TypeAt(map, 2, 1), CellType::RoomWall);
  EXPECT_EQ(TypeAt(map, 6, 1), CellType::RoomWall);
  EXPECT_EQ(TypeAt(map, 4, 1), CellType::EmptyPassage);
  EXPECT_EQ(TypeAt(map, 3, 1), CellType::RoomFloor);
  EXPECT_EQ(TypeAt(map, 5, 1), CellType::RoomFloor);
  // Walling an open passage must also drop the connection across it. Here (3,1) was the only
  // neighbour of (1,1), so nothing remains, while (7,1) keeps its link to (9,1).
  EXPECT_TRUE(Connections(map, {1, 1}).empty());
  EXPECT_EQ(Connections(map, {7, 1}), (Locations{{9, 1}}));
  // The inner passage was already open: carving connects it once more.
  EXPECT_EQ(Connections(map, {3, 1}), (Locations{{5, 1}, {5, 1}}));
  EXPECT_EQ(Connections(map, {5, 1}), (Locations{{3, 1}, {3, 1}}));
  // North and south of the room lies the grid's edge: walls, nothing to disconnect.
  EXPECT_EQ(TypeAt(map, 3, 2), CellType::RoomWall);
  EXPECT_EQ(TypeAt(map, 5, 0), CellType::RoomWall);
}

TEST(RoomGeneratorCarving, OverlappingRoomCarvesOnlyNewPositionsAndKeepsTheEarlierWalls) {
  VirtualMap map = RockMap(4, 4);
  RoomGenerator generator;
  auto first = generator.CreateRoom(map, 2, 2, 3, 3);
  // The first room covers 3 and 5 on both axes, this one 1 and 3, so they share just (3,3).
  auto second = generator.CreateRoom(map, 2, 2, 1, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The shared (3,3) stays with the first room alone. A room's cell list can therefore be shorter
  // than width times height, and the total is 4 + 3 = 7.
  EXPECT_EQ(second->cells.Items(), (Locations{{1, 1}, {1, 3}, {3, 1}}));
  EXPECT_EQ(generator.usedLocations.Items(),
            (Locations{{3, 3}, {3, 5}, {5, 3}, {5, 5}, {1, 1}, {1, 3}, {3, 1}}));
  EXPECT_EQ(map.roomCells.size(), 7u);
  // The earlier room's walls between the two stay and are not connected through.
  EXPECT_EQ(TypeAt(map, 2, 3), CellType::RoomWall);
  EXPECT_EQ(TypeAt(map, 3, 2), CellType::RoomWall);
  EXPECT_EQ(Connections(map, {1, 3}), (Locations{{1, 1}}));
  EXPECT_EQ(Connections(map, {3, 1}), (Locations{{1, 1}}));
  EXPECT_EQ(Connections(map, {3, 3}), (Locations{{3, 5}, {5, 3}}));
  // The second room's own outline.
  for (CellLocation wall : {CellLocation(1, 4), CellLocation(4, 1), CellLocation(0, 1), CellLocation(3, 0)}) {
    EXPECT_EQ(map.GetCell(wall)->Type(), CellType::RoomWall) << wall.ToString();
  }
}

TEST(RoomGeneratorCarving, InvalidCornerReturnsNothingAndChangesNothing) {
  VirtualMap map = RockMap(3, 3);
  // A snapshot of every cell's type, so that a partly carved room would show up in the comparison
  // below.
  const std::vector<CellType> before = CellTypes(map);
  RoomGenerator generator;
  EXPECT_EQ(generator.CreateRoom(map, 2, 2, -1, -1), nullptr);
  // A null result is not limited to a null room: an existing room whose corner is INVALID gives
  // one too.
  EXPECT_EQ(generator.CreateRoom(map, 2, 2, std::make_shared<VirtualRoom>(2, 2, CellLocation::INVALID)),
            nullptr);
  EXPECT_EQ(generator.CreateRoom(map, 2, 2, nullptr), nullptr);
  EXPECT_EQ(CellTypes(map), before);
  EXPECT_TRUE(generator.usedLocations.empty());
  EXPECT_TRUE(map.roomCells.empty());
}

TEST(RoomGeneratorCarving, RoomDimensionsComeFromTheRoomNotTheArguments) {
  VirtualMap map = RockMap(3, 3);
  RoomGenerator generator;
  // Zero width leaves nothing to carve, yet the call hands back the same room and not null.
  auto empty = std::make_shared<VirtualRoom>(0, 2, CellLocation(1, 1));
  EXPECT_EQ(generator.CreateRoom(map, 3, 3, empty), empty);
  EXPECT_TRUE(empty->cells.empty());
  EXPECT_TRUE(map.roomCells.empty());

  auto small = std::make_shared<VirtualRoom>(1, 1, CellLocation(5, 5));
  // A 3 x 3 room from (5,5) would reach 9 on a grid that ends at 6; the single carved cell shows
  // that the room's own 1 x 1 size was used.
  EXPECT_EQ(generator.CreateRoom(map, 3, 3, small), small);
  EXPECT_EQ(small->cells.Items(), (Locations{{5, 5}}));
}

// A 3 x 1 map: corridor floor, a 1 x 1 room in the middle, corridor floor.
struct DoorFixture {
  VirtualMap map = DrawnMap({
      "+-+-+-+",
      "|o|o|o|",
      "+-+-+-+",
  });
  RoomGenerator generator;
  std::shared_ptr<VirtualRoom> room;
  DoorFixture() {
    // Carving puts room walls at (2,1) and (4,1), the two places where the door tests open doors.
    room = generator.CreateRoom(map, 1, 1, 3, 1);
    // Creates the room list, which has to exist before a room is pushed into it.
    map.rooms.emplace();
    map.rooms->push_back(room);
  }
};

TEST(RoomGeneratorDoors, OpenDoorSetsTypeOrientationAndConnects) {
  DoorFixture f;
  // The locations are the start floor, the target floor and the passage between them; the
  // direction points from start to target. The connection is made both ways.
  f.generator.OpenDoor(f.map, {3, 1}, {5, 1}, {4, 1}, DirectionType::East);
  EXPECT_EQ(TypeAt(f.map, 4, 1), CellType::Door);
  EXPECT_EQ(f.map.GetCell(4, 1)->Orientation(), DirectionType::East);
  EXPECT_EQ(Connections(f.map, {3, 1}), (Locations{{5, 1}}));
  EXPECT_EQ(Connections(f.map, {5, 1}), (Locations{{3, 1}}));
}

TEST(RoomGeneratorDoors, CorridorDoorCountsOnlyAsCorridorDoor) {
  DoorFixture f;
  f.generator.OpenCorridorDoor(f.map, *f.room, {3, 1}, {1, 1}, {2, 1}, DirectionType::West);
  EXPECT_EQ(f.room->corridorExit, 1);
  EXPECT_EQ(f.room->corridorDoors, (Locations{{2, 1}}));
  EXPECT_TRUE(f.room->doors.empty());
  EXPECT_TRUE(f.room->roomDoors.empty());
  // Corridor doors raise corridorExit and leave doorsNumber alone, so neither count is the total
  // of a room's doors.
  EXPECT_EQ(f.room->doorsNumber, 0);
  EXPECT_EQ(TypeAt(f.map, 2, 1), CellType::Door);
  EXPECT_EQ(f.map.GetCell(2, 1)->Orientation(), DirectionType::West);
  EXPECT_EQ(Connections(f.map, {1, 1}), (Locations{{3, 1}}));
}

TEST(RoomGeneratorDoors, RoomDoorWithoutARoomBeyondOnlyOpensTheDoor) {
  DoorFixture f;
  // The corridor floor (5,1) belongs to no room in the map's list, so the passage becomes a door
  // but neither door count changes.
  f.generator.OpenRoomDoor(f.map, *f.room, {3, 1}, {5, 1}, {4, 1}, DirectionType::East);
  EXPECT_EQ(TypeAt(f.map, 4, 1), CellType::Door);
  EXPECT_EQ(Connections(f.map, {5, 1}), (Locations{{3, 1}}));
  EXPECT_TRUE(f.room->doors.empty());
  EXPECT_EQ(f.room->doorsNumber, 0);
  EXPECT_TRUE(f.room->connectedRoomsIds.empty());
  EXPECT_EQ(f.room->corridorExit, 0);
}

TEST(RoomGeneratorDoors, RoomDoorRecordsBothRoomsAtTheFirstRoomHoldingTheTarget) {
  DoorFixture f;
  auto east = f.generator.CreateRoom(f.map, 1, 1, 5, 1);
  east->sequentialId = 1;
  // A later room record listing the same position is not looked at.
  auto shadow = std::make_shared<VirtualRoom>(1, 1, CellLocation(5, 1));
  shadow->sequentialId = 2;
  // Listed by hand, because carving a second room over (5,1) would leave its cell list empty, as
  // the overlap test shows.
  shadow->cells.Add({5, 1});
  f.map.rooms->push_back(east);
  f.map.rooms->push_back(shadow);
  // Neither carved nor added to the map's list: the opening room is taken from the argument, and
  // just the target's room is searched for.
  auto newcomer = std::make_shared<VirtualRoom>(1, 1, CellLocation(3, 1));
  newcomer->sequentialId = 7;

  f.generator.OpenRoomDoor(f.map, *newcomer, {3, 1}, {5, 1}, {4, 1}, DirectionType::East);
  EXPECT_EQ(east->doors, (Locations{{4, 1}}));
  EXPECT_EQ(east->roomDoors, (Locations{{4, 1}}));
  EXPECT_EQ(east->doorsNumber, 1);
  EXPECT_EQ(east->connectedRoomsIds, (std::vector<std::int32_t>{7}));
  EXPECT_EQ(newcomer->doors, (Locations{{4, 1}}));
  EXPECT_EQ(newcomer->doorsNumber, 1);
  EXPECT_EQ(newcomer->connectedRoomsIds, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(newcomer->corridorExit, 0);
  EXPECT_TRUE(shadow->doors.empty());
  EXPECT_TRUE(shadow->connectedRoomsIds.empty());
  EXPECT_EQ(TypeAt(f.map, 4, 1), CellType::Door);
}

// A 1 x 1 room at (3,3) in the middle of a 3 x 3 map whose other positions are drawn per case.
struct PostPassCase {
  const char* name;
  std::vector<std::string> rows;
  // Becomes doorsDensityModifier, which matters only in the cases that reach the draw.
  std::int32_t modifier;
  // At 0 the next corridor door is the room's first and is free; 1 takes that exemption away, so
  // the other rules decide.
  std::int32_t corridorExitBefore;
  bool opened;
  int draws;
};

// Rock is refused even at 101. The first corridor door, and a target with at most one connection,
// open without a draw even at 0. The last two cases share one picture, where (5,3) connects to
// both (5,1) and (5,5), so the draw decides and the modifier alone changes the outcome.
TEST(RoomGeneratorDoors, CheckDoorCreationFollowsTheDoorRules) {
  // The East target (5,3) decides each case.
  const std::vector<PostPassCase> cases = {
      {"rock beyond",
       {"+-+-+-+", "|o|o|o|", "+-+-+-+", "|o|o|#|", "+-+-+-+", "|o|o|o|", "+-+-+-+"},
       101,
       0,
       false,
       0},
      {"first corridor door always",
       {"+-+-+-+", "|o o o|", "+-+-+ +", "|o|o|o|", "+-+-+ +", "|o o o|", "+-+-+-+"},
       0,
       0,
       true,
       0},
      {"dead end always",
       {"+-+-+-+", "|o o o|", "+-+-+ +", "|o|o|o|", "+-+-+-+", "|o o o|", "+-+-+-+"},
       0,
       1,
       true,
       0},
      {"dead end through a door counts",
       {"+-+-+-+", "|o o o|", "+-+-+D+", "|o|o|o|", "+-+-+-+", "|o o o|", "+-+-+-+"},
       0,
       1,
       true,
       0},
      {"walled off always",
       {"+-+-+-+", "|o o o|", "+-+-+-+", "|o|o|o|", "+-+-+-+", "|o o o|", "+-+-+-+"},
       0,
       1,
       true,
       0},
      {"further door skipped at 0",
       {"+-+-+-+", "|o o o|", "+-+-+ +", "|o|o|o|", "+-+-+ +", "|o o o|", "+-+-+-+"},
       0,
       1,
       false,
       1},
      {"further door made at 101",
       {"+-+-+-+", "|o o o|", "+-+-+ +", "|o|o|o|", "+-+-+ +", "|o o o|", "+-+-+-+"},
       101,
       1,
       true,
       1},
  };
  for (const PostPassCase& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualMap map = DrawnMap(c.rows);
    RoomGenerator generator;
    generator.doorsDensityModifier = c.modifier;
    auto room = generator.CreateRoom(map, 1, 1, 3, 3);
    map.rooms.emplace();
    map.rooms->push_back(room);
    // Set after carving and before the check, to imitate a room that already has a corridor door.
    room->corridorExit = c.corridorExitBefore;
    // Built right before the call, because its constructor reseeds the shared source and Count
    // reports whatever was drawn since then.
    DrawCounter counter(42);
    EXPECT_EQ(generator.CheckDoorCreation(map, *room, {3, 3}, DirectionType::East), c.opened);
    EXPECT_EQ(counter.Count(), c.draws);
    EXPECT_EQ(TypeAt(map, 4, 3), c.opened ? CellType::Door : CellType::RoomWall);
    // The rise by one shows that the door was opened as a corridor door and not as a room door.
    EXPECT_EQ(room->corridorExit, c.corridorExitBefore + (c.opened ? 1 : 0));
  }
}

TEST(RoomGeneratorDoors, CheckDoorCreationOutsideTheMapIsRefusedWithoutDrawing) {
  DoorFixture f;
  DrawCounter counter(3);
  // The map is one floor high, so the targets (3,3) and (3,-1) both fall off a grid whose y runs
  // from 0 to 2.
  EXPECT_FALSE(f.generator.CheckDoorCreation(f.map, *f.room, {3, 1}, DirectionType::North));
  EXPECT_FALSE(f.generator.CheckDoorCreation(f.map, *f.room, {3, 1}, DirectionType::South));
  EXPECT_EQ(counter.Count(), 0);
}

TEST(RoomGeneratorDoors, DoorTowardsARoomAlreadyJoinedNeedsTheDraw) {
  // Two 1 x 1 rooms side by side, already joined once.
  for (const auto& [modifier, opened] :
       std::vector<std::tuple<std::int32_t, bool>>{{-1, false}, {100, true}}) {
    SCOPED_TRACE(modifier);
    DoorFixture f;
    auto east = f.generator.CreateRoom(f.map, 1, 1, 5, 1);
    east->sequentialId = 1;
    f.map.rooms->push_back(east);
    // Records the join without opening a door, so the passage at (4,1) is still a wall when the
    // check runs.
    f.room->ConnectRoom(*east);
    f.generator.doorsDensityModifier = modifier;
    // Started after the setup, so it holds just what the check writes.
    engine::LogCapture log;
    DrawCounter counter(9);
    // At -1 the draw lies above the modifier, the existing join is found and the door refused. At
    // 100 the draw does not exceed it, so a second link is allowed.
    EXPECT_EQ(f.generator.CheckDoorCreation(f.map, *f.room, {3, 1}, DirectionType::East), opened);
    EXPECT_EQ(counter.Count(), 1);
    // The connection is looked up only when the draw is above the modifier.
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "CHECK: 1"), !opened);
    EXPECT_EQ(east->doorsNumber, opened ? 1 : 0);
    // The expected 0 is the sequentialId of the fixture's room, which is never assigned.
    if (opened) {
      EXPECT_EQ(east->connectedRoomsIds, (std::vector<std::int32_t>{0}));
    }
  }
}

TEST(RoomGeneratorDoors, PostPassTriesEveryOutlineWallInOrder) {
  // A 2 x 1 room in the middle row of a 4 x 3 map, corridors above and below it.
  VirtualMap map = DrawnMap({
      "+-+-+-+-+",
      "|o o o o|",
      "+-+-+-+-+",
      "|o|o|o|o|",
      "+-+-+-+-+",
      "|o o o o|",
      "+-+-+-+-+",
  });
  RoomGenerator generator;
  // With 0 the doors that depend on a draw are refused, which leaves just the free ones in the
  // result.
  generator.doorsDensityModifier = 0;
  auto room = generator.CreateRoom(map, 2, 1, 3, 3);
  map.rooms.emplace();
  map.rooms->push_back(room);
  DrawCounter counter(5);
  generator.CreateDoors_Post(map, *room);
  // (3,3): North (3,5) is the first corridor door, free; East is inside the room; South (3,1)
  // costs a draw and is skipped at 0; West (1,3) is walled off, so its door is made without a
  // draw. (5,3): North and South cost a draw each and are skipped; East (7,3) is walled off.
  EXPECT_EQ(room->corridorDoors, (Locations{{3, 4}, {2, 3}, {6, 3}}));
  EXPECT_EQ(room->corridorExit, 3);
  EXPECT_EQ(TypeAt(map, 3, 2), CellType::RoomWall);
  EXPECT_EQ(TypeAt(map, 5, 4), CellType::RoomWall);
  // One draw each for the targets (3,1), (5,5) and (5,1), which all have two neighbours along
  // their corridor row.
  EXPECT_EQ(counter.Count(), 3);
}

}  // namespace
}  // namespace DungeonGenerator
