#include "generation/digging_visited_cell_index.h"

#include <gtest/gtest.h>

#include "model/mersenne_twister.h"
#include "model/random.h"

namespace DungeonGenerator {
namespace {

// Checks the index's pick against the map's own after every change of a scripted sequence.
void ExpectSamePicks(VirtualMap& map, const DiggingVisitedCellIndex& index, std::int32_t seed) {
  Random::Instance().Initialize(seed);
  const CellLocation expected = map.GetRandomVisitedCell(CellLocation(1, 1));
  // The next raw number reveals how far the pick advanced the global source. Comparing it after
  // both picks from the same seed shows that they use up the same draws, so later generation does
  // not depend on which one ran.
  const std::uint32_t expectedNext = Random::Instance().mersenneTwister.genrand_int32();
  Random::Instance().Initialize(seed);
  EXPECT_EQ(index.PickRandomVisited(map, CellLocation(1, 1)), expected) << seed;
  EXPECT_EQ(Random::Instance().mersenneTwister.genrand_int32(), expectedNext) << seed;
}

TEST(DiggingVisitedCellIndexTest, PicksAsTheMapDoesWhileVisitingAndBlocking) {
  VirtualMap map(7, 5, 0);
  map.ResetToRocks();
  DiggingVisitedCellIndex index(map);
  EXPECT_TRUE(index.Mirrors());
  ExpectSamePicks(map, index, 1);  // nothing visited: no draw, (-1, -1)
  // The script has a twister of its own because ExpectSamePicks reseeds the global source at every
  // step.
  MersenneTwister script(2024);
  for (std::int32_t step = 0; step < 60; ++step) {
    const CellLocation l = map.floorCells[static_cast<std::size_t>(script.Next(0, 34))];
    // The first hit on a position visits it and later hits block it, so a block always follows its
    // visit. With 60 steps over 35 positions at least 25 steps are blocks.
    if (!map.GetCell(l)->visited) {
      map.MarkAsVisited(l);
      index.AddVisited(l);
    } else {
      // Blocking a position twice removes it once, as the map's filtering does.
      map.visitedAndBlockedCells.Add(l);
      index.AddBlocked(l);
    }
    // If mirroring were lost, the pick would be left to the map and the comparison would prove
    // nothing about the index.
    ASSERT_TRUE(index.Mirrors());
    ExpectSamePicks(map, index, step);
  }
}

TEST(DiggingVisitedCellIndexTest, ShapesItDoesNotMirrorAreLeftToTheMap) {
  struct Case {
    const char* name;
    void (*change)(VirtualMap&, DiggingVisitedCellIndex&);
  };
  const Case cases[] = {
      {"visited twice",
       [](VirtualMap& m, DiggingVisitedCellIndex& i) {
         m.MarkAsVisited(CellLocation(3, 3));
         i.AddVisited(CellLocation(3, 3));
         m.MarkAsVisited(CellLocation(3, 3));
         i.AddVisited(CellLocation(3, 3));
       }},
      {"blocked before visited",
       [](VirtualMap& m, DiggingVisitedCellIndex& i) {
         m.visitedAndBlockedCells.Add(CellLocation(3, 3));
         i.AddBlocked(CellLocation(3, 3));
         m.MarkAsVisited(CellLocation(3, 3));
         i.AddVisited(CellLocation(3, 3));
       }},
      {"visited without telling the index",
       [](VirtualMap& m, DiggingVisitedCellIndex&) { m.MarkAsVisited(CellLocation(3, 3)); }},
      {"not a floor position",
       [](VirtualMap& m, DiggingVisitedCellIndex& i) {
         m.MarkAsVisited(CellLocation(2, 2));
         i.AddVisited(CellLocation(2, 2));
       }},
      {"room positions",
       [](VirtualMap& m, DiggingVisitedCellIndex& i) {
         m.MarkAsVisited(CellLocation(3, 3));
         i.AddVisited(CellLocation(3, 3));
         m.AddRoomCell(CellLocation(3, 3));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualMap map(4, 4, 0);
    map.ResetToRocks();
    DiggingVisitedCellIndex index(map);
    map.MarkAsVisited(CellLocation(1, 1));
    index.AddVisited(CellLocation(1, 1));
    c.change(map, index);
    for (std::int32_t seed : {5, 6, 7}) ExpectSamePicks(map, index, seed);
  }
}

TEST(DiggingVisitedCellIndexTest, MapWithEarlierListsIsNotMirrored) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  map.MarkAsVisited(CellLocation(1, 1));
  // The visit came before the index was built and was never reported to it. The 0 x 3 map below
  // has no floor position at all.
  EXPECT_FALSE(DiggingVisitedCellIndex(map).Mirrors());
  VirtualMap empty(0, 3, 0);
  EXPECT_FALSE(DiggingVisitedCellIndex(empty).Mirrors());
}

}  // namespace
}  // namespace DungeonGenerator
