/*
 * Tests the queries that analyse a finished storey: distances from a root, walk distances, picking
 * a location by distance, path existence and the extents of rooms and map. ComputeCellDistances
 * has to run before the distance queries, since it sets root and writes distance_from_root and
 * visited into the cells they read. The walk is depth first over connectedCells, so the order of
 * connections influences the distances, which are not shortest paths in general. A recursive
 * reference and a very long path guard the iterative walk.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "model/errors.h"
#include "model/mersenne_twister.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

using D = DirectionType;

// Floor positions of a map reset to walls, joined by opening the passages of a path.
VirtualMap StraightCorridor(int length) {
  // Floor i lies at (2i + 1, 1), so the loop opens length - 1 passages. For length 5 they start at
  // x = 1, 3, 5 and 7.
  VirtualMap map(length, 1, 0);
  map.ResetToWalls();
  for (int i = 0; i + 1 < length; ++i) map.CreateCorridor(CellLocation(2 * i + 1, 1), D::East, 1, false);
  return map;
}

// The distance step exactly as its recursive description reads; only for small maps.
void ReferenceDistanceStep(VirtualMap& map, VirtualCell c, int d) {
  // Marking the cell before looking at its neighbours is what ends the recursion on loops.
  c.visited = true;
  for (CellLocation n : *c.connectedCells) {
    VirtualCell cell = *map.GetCell(n);
    const bool was = cell.visited;
    // A neighbour that was already visited can still get a smaller distance, but it is not entered
    // again, so what it passed on earlier stays as it was.
    cell.distance_from_root = std::min(cell.distance_from_root, d + 1);
    if (!was) ReferenceDistanceStep(map, cell, d + 1);
  }
}

TEST(VirtualMapAnalysis, DistancesAlongAStraightCorridor) {
  VirtualMap map = StraightCorridor(5);
  map.ComputeCellDistances(CellLocation(1, 1));
  EXPECT_EQ(map.root, CellLocation(1, 1));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(map.GetCell(2 * i + 1, 1)->distance_from_root, i);
  // The passages still hold UNREACHED_DISTANCE, yet they do not count towards the maximum.
  EXPECT_EQ(map.GetMaximumDistance(), 4);
  // Passages and columns are reset but not reached.
  EXPECT_EQ(map.GetCell(2, 1)->distance_from_root, VirtualMap::UNREACHED_DISTANCE);
  EXPECT_FALSE(map.GetCell(2, 1)->visited);
  EXPECT_TRUE(map.GetCell(9, 1)->visited);
}

TEST(VirtualMapAnalysis, DefaultStartIsTheFirstWalkablePosition) {
  VirtualMap map = StraightCorridor(3);
  // Takes the first floor position out of the running, so the default start (0,0) has to resolve
  // to (3,1).
  map.GetCell(1, 1)->SetType(CellType::Rock);
  map.ComputeCellDistances(CellLocation(0, 0));
  EXPECT_EQ(map.root, CellLocation(3, 1));
  EXPECT_EQ(map.GetCell(5, 1)->distance_from_root, 1);
  // Unwalkable, but still reached over its connection.
  EXPECT_EQ(map.GetCell(1, 1)->distance_from_root, 1);

  VirtualMap rock(2, 2, 0);
  rock.ResetToRocks();
  // No position is walkable, so no default start can be found.
  EXPECT_THROW(rock.ComputeCellDistances(CellLocation(0, 0)), OutOfRangeError);
}

TEST(VirtualMapAnalysis, LoopsKeepTheFirstOfferedImprovementOnly) {
  VirtualMap map(2, 3, 0);
  map.ResetToWalls();
  const CellLocation a(1, 1), b(3, 1), c(3, 3), d(1, 3), e(1, 5);
  // The order of these calls decides the result. a lists b before d, so the walk runs a, b, c, d
  // with distances 0, 1, 2, 3 and gives e 4. Back at a, d is offered 1 but not entered again,
  // which leaves e at 4 although it is two steps from a.
  map.ConnectCells(a, b);
  map.ConnectCells(b, c);
  map.ConnectCells(c, d);
  map.ConnectCells(d, e);
  map.ConnectCells(d, a);
  map.ComputeCellDistances(a);
  EXPECT_EQ(map.GetCell(b)->distance_from_root, 1);
  EXPECT_EQ(map.GetCell(c)->distance_from_root, 2);
  // d is entered at 3 from c and improved to 1 from a afterwards; e keeps what d offered then.
  EXPECT_EQ(map.GetCell(d)->distance_from_root, 1);
  EXPECT_EQ(map.GetCell(e)->distance_from_root, 4);
}

TEST(VirtualMapAnalysis, IterativeWalkMatchesTheRecursiveOneOnARandomGraph) {
  VirtualMap map(12, 12, 0);
  map.ResetToWalls();
  // The fixed seed makes the graph the same on each run.
  MersenneTwister twister(2024);
  // Random connections, loops and duplicates included.
  for (int k = 0; k < 300; ++k) {
    // A 12 x 12 map has 144 floor positions, so 143 is the last index.
    const CellLocation s = map.floorCells[static_cast<std::size_t>(twister.Next(0, 143))];
    const D dir = kDirections[twister.Next(0, 3)];
    const CellLocation t = map.GetTargetLocation(s, dir);
    if (t.isValid()) map.ConnectCells(s, t);
  }
  VirtualMap reference(12, 12, 0);
  reference.ResetToWalls();
  // The lists are copied entry by entry in their order, because the distances depend on it.
  // ConnectCells would record both directions of each link and so double the entries.
  for (CellLocation l : map.floorCells) {
    for (CellLocation n : map.GetCell(l)->connectedCells->ToVector())
      reference.GetCell(l)->connectedCells->push_back(n);
  }
  const CellLocation start(13, 11);
  map.ComputeCellDistances(start);
  // The reference step does no preparation, so the reset and the zero at the start, which
  // ComputeCellDistances handles itself, are done by hand.
  reference.ResetCellsAsUnvisited();
  reference.GetCell(start)->distance_from_root = 0;
  ReferenceDistanceStep(reference, *reference.GetCell(start), 0);
  for (CellLocation l : map.floorCells) {
    EXPECT_EQ(map.GetCell(l)->distance_from_root, reference.GetCell(l)->distance_from_root) << l.ToString();
    EXPECT_EQ(map.GetCell(l)->visited, reference.GetCell(l)->visited) << l.ToString();
  }
}

TEST(VirtualMapAnalysis, WalkDistanceGoesThroughTheRoot) {
  VirtualMap map = StraightCorridor(6);
  map.ComputeCellDistances(CellLocation(1, 1));
  // The two positions are 3 and 5 steps from the root, which adds up to 8 even though they are
  // just 2 steps apart.
  EXPECT_EQ(map.GetWalkDistance(CellLocation(7, 1), CellLocation(11, 1)), 8);
  EXPECT_EQ(map.GetWalkDistance(map.root, CellLocation(11, 1)), 5);
}

TEST(VirtualMapAnalysis, CellLocationInLimits) {
  VirtualMap map = StraightCorridor(6);
  map.ComputeCellDistances(CellLocation(1, 1));
  const std::vector<CellLocation> all = map.floorCells.Items();
  const std::vector<CellLocation> onlyTwo = {CellLocation(5, 1)};
  const std::vector<CellLocation> onlyFour = {CellLocation(9, 1)};
  engine::LogCapture capture;
  // Limits 2.4 and 3.2 widen to 2 and 4.
  EXPECT_EQ(map.GetCellLocationInLimits(onlyTwo, 2.4f, 3.2f), CellLocation(5, 1));
  EXPECT_EQ(map.GetCellLocationInLimits(onlyFour, 2.4f, 3.2f), CellLocation(9, 1));
  // Distances 2, 3 and 4 all fit; the location listed first among them is returned.
  EXPECT_EQ(map.GetCellLocationInLimits(all, 2.4f, 3.2f), CellLocation(5, 1));
  EXPECT_TRUE(capture.Entries().empty());
  // The walk form works as the sequence too.
  EXPECT_EQ(map.GetCellLocationInLimits(map.WalkableLocations(), 3.0f, 3.0f), CellLocation(7, 1));

  // Nothing within 7..9: distances 4 and 5 are 3 and 2 away, 5 wins.
  EXPECT_EQ(map.GetCellLocationInLimits(all, 7.0f, 9.0f), CellLocation(11, 1));
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(
      capture.Entries()[0].text,
      "Couldn't find a cell distant 7 to 9 from the starting cell! Returning closer cell to these limits.");

  // Ties go to the earlier location: distances 0 and 4 are both 2 away from 2..2.
  EXPECT_EQ(map.GetCellLocationInLimits(std::vector<CellLocation>{{1, 1}, {9, 1}}, 2.0f, 2.0f),
            CellLocation(1, 1));
  // An empty sequence gives (0,0) together with the warning, in which the upper limit 11.5 appears
  // widened to 12.
  EXPECT_EQ(map.GetCellLocationInLimits(std::vector<CellLocation>{}, 4.0f, 11.5f), CellLocation(0, 0));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "distant 4 to 12 from"));
}

TEST(VirtualMapAnalysis, UnreachedPositionsLoseToReachedOnes) {
  VirtualMap map = StraightCorridor(3);
  // Clearing the three lists and joining the first two positions again leaves (5,1) without any
  // connection.
  map.GetCell(3, 1)->connectedCells->clear();
  map.GetCell(5, 1)->connectedCells->clear();
  map.GetCell(1, 1)->connectedCells->clear();
  map.ConnectCells(CellLocation(1, 1), CellLocation(3, 1));
  map.ComputeCellDistances(CellLocation(1, 1));
  EXPECT_EQ(map.GetCell(5, 1)->distance_from_root, VirtualMap::UNREACHED_DISTANCE);
  engine::LogCapture capture;
  // The unreached position comes first, so it would win a tie; the reached one at distance 1 must
  // still be preferred.
  EXPECT_EQ(map.GetCellLocationInLimits(std::vector<CellLocation>{{5, 1}, {3, 1}}, 50.0f, 60.0f),
            CellLocation(3, 1));
}

TEST(VirtualMapAnalysis, ExistsPathBetweenLocations) {
  VirtualMap map = StraightCorridor(4);
  // Closes the link between x = 5 and x = 7, so 1, 3 and 5 stay joined and (7,1) is left alone.
  map.CreateWall(CellLocation(5, 1), D::East);
  const std::vector<std::tuple<CellLocation, CellLocation, bool>> cases = {
      {{1, 1}, {5, 1}, true},  {{5, 1}, {1, 1}, true},
      {{1, 1}, {7, 1}, false}, {{1, 1}, {1, 1}, true},  // back to itself over a connection
      {{7, 1}, {7, 1}, false},                          // no connection at all
  };
  for (const auto& [s, e, expected] : cases) {
    EXPECT_EQ(map.ExistsPathBetweenLocations(s, e), expected) << s.ToString() << e.ToString();
  }
}

// A serpentine path through the first 256 columns of a 1024 x 1024 map: both walks go 262144
// positions deep, far beyond what the call stack would hold. Only the path's positions get cells
// (the walks read nothing else), which keeps the test quick under the sanitizers.
TEST(VirtualMapAnalysis, DepthFirstWalksOnAVeryLongPath) {
  const int side = 1024;
  const int columns = 256;
  VirtualMap map(side, side, 0);
  CellLocation previous = CellLocation::INVALID;
  for (int i = 0; i < columns; ++i) {
    for (int k = 0; k < side; ++k) {
      // Even columns run upwards and odd ones back down, so the end of one column is next to the
      // start of the following one.
      const int j = (i % 2 == 0) ? k : side - 1 - k;
      const CellLocation l(2 * i + 1, 2 * j + 1);
      auto cell = std::make_unique<VirtualCell>(l);
      cell->SetType(CellType::CorridorFloor);
      map.SetCell(l.x, l.y, std::move(cell));
      // No reset has run on this map, so the floor list must be filled by hand for the default
      // start to be found.
      map.floorCells.Add(l);
      if (previous.isValid()) map.ConnectCells(previous, l);
      previous = l;
    }
  }
  const int last = columns * side - 1;
  map.ComputeCellDistances(CellLocation(0, 0));
  EXPECT_EQ(map.root, CellLocation(1, 1));
  // Far beyond the unreached mark: long walks keep their true distances.
  EXPECT_EQ(map.GetCell(previous)->distance_from_root, last);
  // The second column begins at its far end, right after the 1024 positions 0 to 1023 of the
  // first, hence distance 1024.
  EXPECT_EQ(map.GetCell(3, 2 * side - 1)->distance_from_root, side);
  EXPECT_EQ(map.GetMaximumDistance(), last);
  EXPECT_TRUE(map.ExistsPathBetweenLocations(CellLocation(1, 1), previous));
  // The last column is odd and ends at y = 1, so its previous position is at y = 3. Cutting this
  // one link isolates the end of the path.
  map.DisconnectCells(CellLocation(previous.x, 3), previous);
  EXPECT_FALSE(map.ExistsPathBetweenLocations(CellLocation(1, 1), previous));
}

TEST(VirtualMapAnalysis, RoomDimensionsCarryTheStorey) {
  VirtualMap map(6, 6, 3);
  map.ResetToRocks();
  EXPECT_TRUE(map.GetRoomDimensions().empty());
  map.rooms.emplace();
  map.rooms->push_back(std::make_shared<VirtualRoom>(2, 3, CellLocation(3, 5)));
  map.rooms->push_back(std::make_shared<VirtualRoom>(1, 1, CellLocation(9, 9)));
  // The fields are corner x, width, corner y, height and storey: the 2 x 3 room at (3,5) on storey
  // 3 gives 3, 2, 5, 3, 3.
  const std::vector<VirtualRoom::Dimensions> expected = {{3, 2, 5, 3, 3}, {9, 1, 9, 1, 3}};
  EXPECT_EQ(map.GetRoomDimensions(), expected);
  // The room by itself reports storey 0; the 3 above comes from the map.
  EXPECT_EQ(map.GetRoom(0).GetDimensions().storey, 0);
}

TEST(VirtualMapAnalysis, MapDimensions) {
  VirtualMap map(3, 2, 2);
  map.ResetToRocks();
  // The fields are lower and upper x, lower and upper y, the two sizes and the storey. Upper
  // bounds are exclusive: x runs from 0 to 6 and is reported as 0 and 7.
  EXPECT_EQ(map.GetMapDimensions(), (VirtualMap::Dimensions{0, 7, 0, 5, 7, 5, 2}));

  for (CellPtr cell : map.GetAllCells()) {
    const CellLocation l = cell->location;
    if (l.x <= 1 || l.x == 6 || l.y == 0) cell->instances.clear();
  }
  // What remains is x from 2 to 5 and y from 1 to 4, so cells without pieces do not extend the
  // bounds.
  EXPECT_EQ(map.GetMapDimensions(), (VirtualMap::Dimensions{2, 6, 1, 5, 4, 4, 2}));

  for (CellPtr cell : map.GetAllCells()) cell->SetType(CellType::None);
  // Pieces of type None count as unoccupied too. With nothing found, the lower bounds stay at the
  // grid size and the upper ones at 0, while the sizes come out as 0 and not as -7 and -5.
  EXPECT_EQ(map.GetMapDimensions(), (VirtualMap::Dimensions{7, 0, 5, 0, 0, 0, 2}));
}

}  // namespace
}  // namespace DungeonGenerator
