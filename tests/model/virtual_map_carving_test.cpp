/*
 * Pins down how CreateCorridor digs lanes through a VirtualMap: which positions turn into floor,
 * wall, door or open passage, which cells get connected, and which location comes back. Cells sit
 * at odd coordinates and passages at one odd and one even coordinate, so a move of one cell is two
 * grid steps. The tests build a small map, reset it to rock or walls, carve, then read single
 * positions back. The number of doors depends on the static ONE_DOOR_PER_CORRIDOR, so tests that
 * change it rely on the fixture to keep the change out of later tests.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "model/errors.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

using D = DirectionType;
using T = CellType;

// Compared in full with the logged text, so it has to match that text letter for letter.
constexpr const char* kNarrowed = "Decreasing corridor width to due to out of bounds problems!";

// An entry counts when it is a warning and carries exactly this text; other warnings are ignored.
int NarrowingWarnings(const engine::LogCapture& capture) {
  int n = 0;
  for (const engine::LogEntry& e : capture.Entries())
    n += (e.level == engine::LogLevel::Warning && e.text == kNarrowed);
  return n;
}

// Restores the door policy whatever a test does with it.
class VirtualMapCarving : public ::testing::Test {
 protected:
  // The flag is static and outlives the test's map. TearDown also runs after a fatal assertion has
  // cut a test short.
  void TearDown() override { VirtualMap::ONE_DOOR_PER_CORRIDOR = true; }
};

TEST_F(VirtualMapCarving, OneLaneOnRockWallsItInWithoutConnecting) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  // The corridor covers the start cell and the next cell in the direction; the far one, (1,3), is
  // returned.
  EXPECT_EQ(map.CreateCorridor(CellLocation(1, 1), D::North, 1, false), CellLocation(1, 3));
  EXPECT_EQ(map.GetCell(1, 1)->Type(), T::CorridorFloor);
  EXPECT_EQ(map.GetCell(1, 3)->Type(), T::CorridorFloor);
  EXPECT_EQ(map.GetCell(1, 2)->Type(), T::EmptyPassage);
  // On rock the passage (1,2) is open before carving, so nothing has to be opened and no
  // connection is recorded.
  EXPECT_TRUE(map.GetCell(1, 1)->connectedCells->empty());
  for (CellLocation w : {CellLocation(0, 1), CellLocation(2, 1), CellLocation(0, 3), CellLocation(2, 3),
                         CellLocation(1, 0), CellLocation(1, 4)}) {
    EXPECT_EQ(map.GetCell(w)->Type(), T::CorridorWall) << w.ToString();
  }
  // A passage between two untouched rock cells keeps the type the reset gave it.
  EXPECT_EQ(map.GetCell(3, 2)->Type(), T::EmptyPassage);

  // Carving on opens the wall just made and connects both ways.
  EXPECT_EQ(map.CreateCorridor(CellLocation(1, 3), D::North, 1, false), CellLocation(1, 5));
  EXPECT_EQ(map.GetCell(1, 4)->Type(), T::EmptyPassage);
  // The list of (1,3) holds just (1,5): the first carving left no link to (1,1).
  EXPECT_EQ(*map.GetCell(1, 3)->connectedCells, std::vector<CellLocation>{CellLocation(1, 5)});
  EXPECT_EQ(*map.GetCell(1, 5)->connectedCells, std::vector<CellLocation>{CellLocation(1, 3)});
  // The back wall of (1,3) is not rebuilt: a corridor floor lies beyond it.
  EXPECT_EQ(map.GetCell(1, 2)->Type(), T::EmptyPassage);
}

TEST_F(VirtualMapCarving, WidthIsFittedIntoTheGrid) {
  struct Case {
    CellLocation start;
    D dir;
    int width;
    int warnings;
    CellLocation result;
  };
  // Further lanes lie to the right of the direction, one cell apart, and a lane outside the grid
  // is dropped with one warning. From (5,1) North the lanes would be at x = 5, 7 and 9; the grid
  // ends at x = 6, so two are dropped and the far end is (5,3). From (1,1) North all three fit,
  // and the result is the far end of the last lane, again (5,3).
  const std::vector<Case> cases = {
      {{5, 1}, D::North, 3, 2, {5, 3}},
      {{1, 5}, D::East, 2, 0, {3, 3}},  // lanes at (1,5) and (1,3): South is East's right
      {{1, 1}, D::East, 2, 1, {3, 1}},
      {{1, 1}, D::North, 3, 0, {5, 3}},
      {{5, 1}, D::West, 3, 0, {3, 5}},  // West's right is North
      {{5, 5}, D::West, 3, 2, {3, 5}},
  };
  for (const Case& c : cases) {
    VirtualMap map(3, 3, 0);
    map.ResetToWalls();
    // Opened inside the loop so that the count covers this row's carving alone.
    engine::LogCapture capture;
    EXPECT_EQ(map.CreateCorridor(c.start, c.dir, c.width, false), c.result) << c.start.ToString();
    EXPECT_EQ(NarrowingWarnings(capture), c.warnings) << c.start.ToString();
  }
}

TEST_F(VirtualMapCarving, TwoLanesKeepTheWallBetweenThem) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  // East's right is South, so the second lane starts at (1,3), below the first.
  map.CreateCorridor(CellLocation(1, 5), D::East, 2, false);
  for (CellLocation f : {CellLocation(1, 5), CellLocation(3, 5), CellLocation(1, 3), CellLocation(3, 3)}) {
    EXPECT_EQ(map.GetCell(f)->Type(), T::CorridorFloor) << f.ToString();
  }
  // Outer sides walled, the passages between the lanes left open.
  EXPECT_EQ(map.GetCell(1, 6)->Type(), T::CorridorWall);
  EXPECT_EQ(map.GetCell(3, 6)->Type(), T::CorridorWall);
  EXPECT_EQ(map.GetCell(1, 2)->Type(), T::CorridorWall);
  EXPECT_EQ(map.GetCell(3, 2)->Type(), T::CorridorWall);
  EXPECT_EQ(map.GetCell(1, 4)->Type(), T::EmptyPassage);
  // The ends are closed as well: the back of the first lane here, the front of the second at
  // (4,3).
  EXPECT_EQ(map.GetCell(0, 5)->Type(), T::CorridorWall);
  EXPECT_EQ(map.GetCell(4, 3)->Type(), T::CorridorWall);
}

TEST_F(VirtualMapCarving, DoorsWhereLanesMeetARoomWall) {
  struct Case {
    bool onePerCorridor;
    bool makeDoor;
    std::vector<T> passages;  // lanes 0, 1, 2
  };
  // With one door per corridor it goes into lane 1, the middle of three; without that limit each
  // lane gets its own. When makeDoor is false the room wall stays closed in all three lanes.
  const std::vector<Case> cases = {
      {true, true, {T::RoomWall, T::Door, T::RoomWall}},
      {false, true, {T::Door, T::Door, T::Door}},
      {false, false, {T::RoomWall, T::RoomWall, T::RoomWall}},
  };
  for (const Case& c : cases) {
    VirtualMap::ONE_DOOR_PER_CORRIDOR = c.onePerCorridor;
    VirtualMap map(3, 3, 0);
    map.ResetToRocks();
    // Room walls replace the open passages at y = 4, across the path of the three lanes.
    for (int x : {1, 3, 5}) map.GetCell(x, 4)->SetType(T::RoomWall);
    map.CreateCorridor(CellLocation(1, 3), D::North, 3, c.makeDoor);
    for (int lane = 0; lane < 3; ++lane) {
      // Lanes 0, 1 and 2 run at x = 1, 3 and 5.
      const VirtualCell& passage = *map.GetCell(2 * lane + 1, 4);
      EXPECT_EQ(passage.Type(), c.passages[static_cast<std::size_t>(lane)]) << lane;
      const bool door = passage.Type() == T::Door;
      if (door) {
        EXPECT_EQ(passage.Orientation(), D::North);
      }
      // The near cell gains a connection just where a door was made; a room wall left standing
      // keeps the two sides apart.
      EXPECT_EQ(map.GetCell(2 * lane + 1, 3)->connectedCells->size(), door ? 1u : 0u) << lane;
    }
  }
}

TEST_F(VirtualMapCarving, CheckDoorCreationPicksTheMiddleLane) {
  // The lane that gets the door has the index range / 2 with the fraction dropped: 1 for a range
  // of 2 or 3, 2 for a range of 4 or 5.
  const std::vector<std::tuple<int, int, bool>> cases = {
      {0, 1, true}, {1, 2, true}, {0, 2, false}, {1, 3, true}, {2, 3, false}, {2, 4, true}, {2, 5, true},
  };
  for (const auto& [count, range, expected] : cases)
    EXPECT_EQ(VirtualMap::CheckDoorCreation(count, range), expected);
  VirtualMap::ONE_DOOR_PER_CORRIDOR = false;
  // With the limit off even lane 0 of 2 qualifies, which the table above rejects.
  EXPECT_TRUE(VirtualMap::CheckDoorCreation(0, 2));
}

TEST_F(VirtualMapCarving, RoomsAndFloorsAreNotWalledIn) {
  VirtualMap map(4, 3, 0);
  map.ResetToRocks();
  map.rooms.emplace();
  // The room covers (1,3) by its rectangle alone; no cell is added to its own list.
  map.rooms->push_back(std::make_shared<VirtualRoom>(1, 1, CellLocation(1, 3)));
  map.GetCell(3, 3)->SetType(T::RoomFloor);
  map.GetCell(5, 3)->SetType(T::RoomFloor);
  map.GetCell(3, 5)->SetType(T::CorridorFloor);
  map.CreateCorridor(CellLocation(1, 3), D::East, 1, false);
  // (1,3) lies in the room: no walls around it.
  EXPECT_EQ(map.GetCell(0, 3)->Type(), T::EmptyPassage);
  EXPECT_EQ(map.GetCell(1, 4)->Type(), T::EmptyPassage);
  // (3,3) keeps its room floor and gets walls, except towards the plain corridor floor (3,5);
  // the room floor beyond (4,3) does not count as corridor.
  EXPECT_EQ(map.GetCell(3, 3)->Type(), T::RoomFloor);
  EXPECT_EQ(map.GetCell(3, 4)->Type(), T::EmptyPassage);
  EXPECT_EQ(map.GetCell(3, 2)->Type(), T::CorridorWall);
  EXPECT_EQ(map.GetCell(4, 3)->Type(), T::CorridorWall);
}

TEST_F(VirtualMapCarving, BadWidthIsRefused) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  for (int w : {0, -3}) {
    // EXPECT_THROW would not give access to the parameter name, so the error is caught by hand,
    // and a call that returns normally is reported by ADD_FAILURE.
    try {
      map.CreateCorridor(CellLocation(1, 1), D::North, w, false);
      ADD_FAILURE() << w;
    } catch (const ArgumentError& e) {
      EXPECT_EQ(e.ParamName(), "corridor_width");
    }
  }
  // The start lies in the top row of cells and y ends at 6, so the target (1,7) does not exist.
  EXPECT_THROW(map.CreateCorridor(CellLocation(1, 5), D::North, 1, false), OutOfRangeError);
}

TEST_F(VirtualMapCarving, CreateWallClosesAndDisconnects) {
  struct Case {
    T before, after;
  };
  // An open passage or a door turns into a corridor wall, while a room wall is already closed and
  // keeps its type. The connection goes in all three cases.
  for (const Case& c : {Case{T::EmptyPassage, T::CorridorWall}, Case{T::Door, T::CorridorWall},
                        Case{T::RoomWall, T::RoomWall}}) {
    VirtualMap map(3, 3, 0);
    map.ResetToWalls();
    map.GetCell(2, 1)->SetType(c.before);
    // ConnectCells does not depend on an open passage, so even the room wall case has a link to
    // remove.
    map.ConnectCells(CellLocation(1, 1), CellLocation(3, 1));
    map.CreateWall(CellLocation(1, 1), D::East);
    EXPECT_EQ(map.GetCell(2, 1)->Type(), c.after);
    EXPECT_TRUE(map.GetCell(1, 1)->connectedCells->empty());
    EXPECT_TRUE(map.GetCell(3, 1)->connectedCells->empty());
  }
}

}  // namespace
}  // namespace DungeonGenerator
