#include <gtest/gtest.h>

#include <algorithm>

#include "model/errors.h"
#include "model/mersenne_twister.h"
#include "model/random.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

using D = DirectionType;

// The picks as literally described: copy the list, remove first occurrences one by one.
std::vector<CellLocation> CopyAndRemove(const LocationList& source,
                                        const std::vector<const LocationList*>& removed) {
  // Works on a copy because the map's own lists must stay as they are for the pick under test.
  std::vector<CellLocation> copy = source.Items();
  for (const LocationList* list : removed) {
    for (CellLocation l : *list) {
      auto it = std::find(copy.begin(), copy.end(), l);
      // One entry in a removal list takes out one occurrence, and an entry that is not found is
      // ignored.
      if (it != copy.end()) copy.erase(it);
    }
  }
  return copy;
}

TEST(VirtualMapVisiting, FlagCellAsVisitedChecksItsArgument) {
  VirtualMap map(2, 2, 0);
  map.ResetToRocks();
  map.FlagCellAsVisited(CellLocation(1, 1));
  EXPECT_TRUE(map.GetCell(1, 1)->visited);
  EXPECT_EQ(map.visitedCells.Items(), std::vector<CellLocation>{CellLocation(1, 1)});

  struct Case {
    CellLocation l;
    const char* message;
  };
  // The first row fails because (1,1) was flagged above. A 2 x 2 map has a 5 x 5 grid, so x = 5 is
  // just outside.
  for (const Case& c :
       {Case{{1, 1}, "Location is already visited"}, Case{{5, 1}, "Location is outside of Map bounds"},
        Case{{1, -1}, "Location is outside of Map bounds"}}) {
    try {
      map.FlagCellAsVisited(c.l);
      ADD_FAILURE() << "no error for " << c.l.ToString();
    } catch (const ArgumentError& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.ParamName(), "starting_location");
    }
  }
  // The refused calls added nothing to the list.
  EXPECT_EQ(map.visitedCells.size(), 1u);
}

TEST(VirtualMapVisiting, MarkAsVisitedListsAgainAndCanEndTheVisitEarly) {
  VirtualMap map(2, 2, 0);
  map.ResetToRocks();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(map.AllCellsVisited());
    // Unlike FlagCellAsVisited, this does not refuse a repeat, so (1,1) ends up listed three
    // times.
    map.MarkAsVisited(CellLocation(1, 1));
  }
  EXPECT_EQ(map.visitedCells.CountOf(CellLocation(1, 1)), 3);
  map.MarkAsVisited(CellLocation(3, 3));
  // Entries are counted, not distinct cells: 3 + 1 = 4 entries match the map's four cells, so the
  // visit counts as complete though two cells were not reached.
  EXPECT_TRUE(map.AllCellsVisited());
}

TEST(VirtualMapVisiting, AdjacentCellInDirectionIsVisited) {
  VirtualMap map(2, 2, 0);
  map.ResetToRocks();
  map.MarkAsVisited(CellLocation(3, 1));
  EXPECT_TRUE(map.AdjacentCellInDirectionIsVisited(CellLocation(1, 1), D::East));
  EXPECT_FALSE(map.AdjacentCellInDirectionIsVisited(CellLocation(1, 1), D::North));
  // The neighbour (-1,1) is outside the grid and counts as not visited, while a missing direction
  // throws.
  EXPECT_FALSE(map.AdjacentCellInDirectionIsVisited(CellLocation(1, 1), D::West));
  EXPECT_THROW(map.AdjacentCellInDirectionIsVisited(CellLocation(1, 1), D::None), InvalidOperationError);
}

TEST(VirtualMapVisiting, PickRandomUnvisitedLocationDrawsOnceOverTheRemainingList) {
  VirtualMap map(4, 3, 0);
  map.ResetToRocks();
  // The cell (3,3) is marked twice but occurs once among the floor cells, so its second removal
  // finds nothing and 12 - 3 = 9 cells remain.
  for (CellLocation l : {CellLocation(3, 3), CellLocation(1, 1), CellLocation(3, 3), CellLocation(7, 5)}) {
    map.MarkAsVisited(l);
  }
  const std::vector<CellLocation> expectedList = CopyAndRemove(map.floorCells, {&map.visitedCells});
  ASSERT_EQ(expectedList.size(), 9u);
  for (std::int32_t seed : {0, 7, 12345, -1}) {
    // Both generators start from the same seed, so they stay in step as long as they make the same
    // draws.
    MersenneTwister reference(seed);
    Random::Instance().Initialize(seed);
    const CellLocation picked = map.PickRandomUnvisitedLocation();
    // The draw ranges over the shortened list, not over the 12 floor cells; another range would
    // change which location a seed yields.
    const std::int32_t i = reference.Next(0, static_cast<std::int32_t>(expectedList.size()) - 1);
    EXPECT_EQ(picked, expectedList[static_cast<std::size_t>(i)]) << seed;
    // Exactly one draw was made.
    EXPECT_EQ(Random::Instance().mersenneTwister.genrand_int32(), reference.genrand_int32());
  }
}

TEST(VirtualMapVisiting, PickRandomUnvisitedLocationBeforeAnyVisitDrawsOverTheWholeFloorList) {
  struct Case {
    const char* name;
    void (*extra)(VirtualMap&);
  };
  // Listed twice, a position is twice as likely; outside the grid it is still drawn.
  const Case cases[] = {
      {"reset list", [](VirtualMap&) {}},
      {"duplicate entry", [](VirtualMap& m) { m.floorCells.Add(CellLocation(3, 3)); }},
      {"entry outside the grid", [](VirtualMap& m) { m.floorCells.Add(CellLocation(40, 41)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualMap map(4, 3, 0);
    map.ResetToRocks();
    c.extra(map);
    const std::vector<CellLocation> expectedList = map.floorCells.Items();
    for (std::int32_t seed : {0, 7, 12345, -1}) {
      MersenneTwister reference(seed);
      Random::Instance().Initialize(seed);
      const CellLocation picked = map.PickRandomUnvisitedLocation();
      const std::int32_t i = reference.Next(0, static_cast<std::int32_t>(expectedList.size()) - 1);
      EXPECT_EQ(picked, expectedList[static_cast<std::size_t>(i)]) << seed;
      EXPECT_EQ(Random::Instance().mersenneTwister.genrand_int32(), reference.genrand_int32());
    }
  }
  VirtualMap unreset(2, 2, 0);
  EXPECT_THROW(unreset.PickRandomUnvisitedLocation(), OutOfRangeError);
}

TEST(VirtualMapVisiting, GetRandomVisitedCellSkipsBlockedAndRoomPositions) {
  VirtualMap map(4, 3, 0);
  map.ResetToRocks();
  // A duplicate visit survives one blocked entry: only the first occurrence goes.
  for (CellLocation l : {CellLocation(1, 1), CellLocation(1, 3), CellLocation(3, 1), CellLocation(1, 1),
                         CellLocation(5, 5), CellLocation(7, 1)}) {
    map.MarkAsVisited(l);
  }
  map.visitedAndBlockedCells.Add(CellLocation(1, 1));
  map.visitedAndBlockedCells.Add(CellLocation(3, 1));
  map.AddRoomCell(CellLocation(5, 5));
  // The blocked list takes out the first (1,1) and (3,1), the room list takes out (5,5). What is
  // left keeps its visiting order: (1,3), the second (1,1) and (7,1).
  const std::vector<CellLocation> expectedList =
      CopyAndRemove(map.visitedCells, {&map.visitedAndBlockedCells, &map.roomCells});
  ASSERT_EQ(expectedList, (std::vector<CellLocation>{{1, 3}, {1, 1}, {7, 1}}));
  for (std::int32_t seed : {1, 99, 4242}) {
    MersenneTwister reference(seed);
    Random::Instance().Initialize(seed);
    const CellLocation picked = map.GetRandomVisitedCell(CellLocation(0, 0));
    EXPECT_EQ(picked, expectedList[static_cast<std::size_t>(reference.Next(0, 2))]) << seed;
    // Matching raw outputs show that the pick used up as much of the sequence as the one reference
    // draw.
    EXPECT_EQ(Random::Instance().mersenneTwister.genrand_int32(), reference.genrand_int32());
  }
}

TEST(VirtualMapVisiting, GetRandomVisitedCellWithoutCandidatesDoesNotDraw) {
  VirtualMap map(2, 2, 0);
  map.ResetToRocks();
  map.MarkAsVisited(CellLocation(1, 1));
  map.MarkAsVisited(CellLocation(3, 3));
  map.visitedAndBlockedCells.Add(CellLocation(1, 1));
  map.AddRoomCell(CellLocation(3, 3));
  MersenneTwister reference(31);
  Random::Instance().Initialize(31);
  // One visit is blocked and the other is a room cell, so no candidate is left and (-1,-1) comes
  // back.
  EXPECT_EQ(map.GetRandomVisitedCell(CellLocation(1, 1)), CellLocation(-1, -1));
  // The reference has drawn nothing yet, so equal outputs show that the shared generator was not
  // advanced either.
  EXPECT_EQ(Random::Instance().mersenneTwister.genrand_int32(), reference.genrand_int32());
}

TEST(VirtualMapVisiting, PickRandomUnvisitedLocationWithNothingLeftFailsAfterItsDraw) {
  VirtualMap map(1, 1, 0);
  map.ResetToRocks();
  map.MarkAsVisited(CellLocation(1, 1));
  // The map's one cell is visited, so the candidate list is empty. This pick throws in that case,
  // unlike GetRandomVisitedCell, which returns (-1,-1).
  EXPECT_THROW(map.PickRandomUnvisitedLocation(), OutOfRangeError);
}

}  // namespace
}  // namespace DungeonGenerator
