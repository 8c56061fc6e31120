// The metrics counted by hand on small maps drawn below (docs/metrics.md works the first one
// through), the table of names, and the public entry on a generated dungeon.

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "korvane/korvane.h"
#include "korvane/metrics.h"
#include "library/storey_metrics.h"
#include "model/virtual_room.h"

namespace korvane {
namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::CellType;
using DungeonGenerator::VirtualMap;
using DungeonGenerator::VirtualRoom;

// A storey from its picture, north up (the first line is the top row, y = 2H). At floor
// positions (odd x and y): '.' corridor floor, 'S' entrance and 'E' exit on corridor floor, 'R'
// room floor (all 'R' form one room), '#' rock. At passages: '.' or 'R' open, '+' a door, '#' a
// wall. Column positions are not read. Passages are connected in the grid walk's order (x outer,
// y inner), and the distances are computed from the entrance as the generator does.
std::shared_ptr<VirtualMap> Drawn(const std::vector<std::string>& rows, std::int32_t storey = 0) {
  const auto height = static_cast<std::int32_t>(rows.size());
  const auto width = static_cast<std::int32_t>(rows.front().size());
  auto map = std::make_shared<VirtualMap>((width - 1) / 2, (height - 1) / 2, storey);
  map->ResetToRocks();
  const auto at = [&](std::int32_t x, std::int32_t y) {
    return rows[static_cast<std::size_t>(height - 1 - y)][x];
  };
  CellLocation roomCorner(width, height), roomFar(-1, -1);
  for (std::int32_t x = 1; x < width; x += 2) {
    for (std::int32_t y = 1; y < height; y += 2) {
      const char c = at(x, y);
      const CellLocation l(x, y);
      if (c == 'R') {
        map->AddRoomCell(l);
        roomCorner = CellLocation(std::min(roomCorner.x, x), std::min(roomCorner.y, y));
        roomFar = CellLocation(std::max(roomFar.x, x), std::max(roomFar.y, y));
      } else if (c == '#') {
        map->GetCell(l)->SetType(CellType::Rock);
      } else {
        map->GetCell(l)->SetType(CellType::CorridorFloor);
        if (c == 'S') map->start = l;
        if (c == 'E') map->end = l;
      }
    }
  }
  for (std::int32_t x = 0; x < width; ++x) {
    for (std::int32_t y = 0; y < height; ++y) {
      if ((x + y) % 2 == 0) continue;
      const char c = at(x, y);
      const CellLocation l(x, y);
      if (c == '#') {
        map->GetCell(l)->SetType(CellType::CorridorWall);
        continue;
      }
      map->GetCell(l)->SetType(c == '+' ? CellType::Door : CellType::EmptyPassage);
      const bool across = x % 2 == 0;
      map->ConnectCells(across ? CellLocation(x - 1, y) : CellLocation(x, y - 1),
                        across ? CellLocation(x + 1, y) : CellLocation(x, y + 1));
    }
  }
  if (roomFar.x >= 0) {
    auto room = std::make_shared<VirtualRoom>((roomFar.x - roomCorner.x) / 2 + 1,
                                              (roomFar.y - roomCorner.y) / 2 + 1, roomCorner);
    for (const CellLocation& l : map->roomCells) room->cells.Add(l);
    map->rooms.emplace();
    map->rooms->push_back(room);
  }
  if (map->start.x >= 0) map->ComputeCellDistances(map->start);
  return map;
}

// The worked map of docs/metrics.md: 4 x 3 floor positions, a 2 x 2 room behind a door, a
// corridor loop, one dead end (the entrance) and one rock position.
const std::vector<std::string> kWorkedMap{
    "#########",  //
    "#...+RRR#",  //
    "#.#.#RRR#",  //
    "#..E#RRR#",  //
    "#.#######",  //
    "#....S###",  //
    "#########",
};

TEST(LibraryMetricsTest, WorkedMapMatchesTheHandCount) {
  const DungeonMetrics m = MeasureStoreys({Drawn(kWorkedMap)});
  EXPECT_EQ(m.storeys, 1);
  EXPECT_EQ(m.floors, 11);  // 12 floor positions less the rock
  EXPECT_EQ(m.rooms, 1);
  EXPECT_DOUBLE_EQ(m.roomAreaShare, 4.0 / 12.0);
  EXPECT_DOUBLE_EQ(m.corridorShare, 7.0 / 12.0);
  EXPECT_EQ(m.longestWalk, 8);         // S to the room's lower right corner
  EXPECT_EQ(m.entranceToExitWalk, 4);  // S, two west, one north, one east
  EXPECT_DOUBLE_EQ(m.linearity, 0.5);
  EXPECT_EQ(m.deadEnds, 1);   // S: only its west side is open
  EXPECT_EQ(m.junctions, 3);  // the corridor's (1,3) and (3,5), the room's (5,5) behind the door
  EXPECT_EQ(m.loops, 2);      // 12 edges - (11 positions - 1 component): the corridor ring and the room
  EXPECT_EQ(m.doors, 1);
  EXPECT_EQ(m.storeysJoined, 0);
}

struct StoreysCase {
  const char* name;
  std::vector<std::vector<std::string>> storeys;
  DungeonMetrics expected;
};

void PrintTo(const StoreysCase& c, std::ostream* os) { *os << c.name; }

class LibraryMetricsStoreysTest : public ::testing::TestWithParam<StoreysCase> {};

TEST_P(LibraryMetricsStoreysTest, CountsAndSumsOverStoreys) {
  std::vector<std::shared_ptr<VirtualMap>> maps;
  for (std::size_t i = 0; i < GetParam().storeys.size(); ++i)
    maps.push_back(Drawn(GetParam().storeys[i], static_cast<std::int32_t>(i)));
  const DungeonMetrics m = MeasureStoreys(maps);
  const DungeonMetrics& e = GetParam().expected;
  for (const std::string& name : MetricNames())
    EXPECT_DOUBLE_EQ(*MetricValue(m, name), *MetricValue(e, name)) << name;
}

DungeonMetrics Expect(std::int64_t storeys, std::int64_t floors, std::int64_t longest, std::int64_t deadEnds,
                      double roomShare, double corridorShare, std::int64_t walk, double linearity,
                      std::int64_t junctions, std::int64_t loops, std::int64_t joined) {
  DungeonMetrics m;
  m.storeys = storeys;
  m.floors = floors;
  m.longestWalk = longest;
  m.deadEnds = deadEnds;
  m.roomAreaShare = roomShare;
  m.corridorShare = corridorShare;
  m.entranceToExitWalk = walk;
  m.linearity = linearity;
  m.junctions = junctions;
  m.loops = loops;
  m.storeysJoined = joined;
  return m;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, LibraryMetricsStoreysTest,
    ::testing::Values(
        // Three positions in a row, entrance at one end and exit at the other: fully linear.
        StoreysCase{"corridor", {{"#######", "#S...E#", "#######"}}, Expect(1, 3, 2, 2, 0, 1, 2, 1, 0, 0, 0)},
        // The exit beside the entrance on a 2 x 2 ring: no dead end, one loop.
        StoreysCase{"ring",
                    {{"#####", "#...#", "#.#.#", "#S.E#", "#####"}},
                    Expect(1, 4, 2, 0, 0, 1, 1, 0.5, 0, 1, 0)},
        // All rock: nothing to walk, no figure divides by zero.
        StoreysCase{"rock", {{"#####", "#####", "#####"}}, Expect(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)},
        // Two storeys, the upper one starting where the lower one ends (its exit at (5,1)).
        StoreysCase{"joined",
                    {{"#######", "#S...E#", "#######"}, {"#######", "#E...S#", "#######"}},
                    Expect(2, 6, 2, 4, 0, 1, 4, 1, 0, 0, 1)},
        // Two storeys that do not meet.
        StoreysCase{"apart",
                    {{"#######", "#S...E#", "#######"}, {"#######", "#S...E#", "#######"}},
                    Expect(2, 6, 2, 4, 0, 1, 4, 1, 0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryMetricsTest, NamesStartWithTheBatchsOwnFigures) {
  const std::vector<std::string>& names = MetricNames();
  ASSERT_GE(names.size(), DefaultMetricNames().size());
  EXPECT_TRUE(std::equal(DefaultMetricNames().begin(), DefaultMetricNames().end(), names.begin()));
  EXPECT_EQ(MetricValue(DungeonMetrics{}, "noSuchMetric"), std::nullopt);
  EXPECT_TRUE(MetricIsWhole("loops"));
  EXPECT_FALSE(MetricIsWhole("linearity"));
}

TEST(LibraryMetricsTest, GeneratedDungeonIsMeasured) {
  Settings s;
  s.generator.MapWidth = 12;
  s.generator.MapHeight = 10;
  s.generator.seed = 7;
  s.generator.useSeed = true;
  s.virtualMapGenerator = Section("Digging").Set("createRooms", true).Set("minRooms", 2).Set("maxRooms", 3);
  const Dungeon d = Generate(s);
  const DungeonMetrics m = MeasureDungeon(d);
  EXPECT_EQ(m.storeys, 1);
  EXPECT_EQ(m.rooms, static_cast<std::int64_t>(d.GetStorey(0).Rooms().size()));
  EXPECT_GT(m.floors, 0);
  EXPECT_LE(m.floors, 12 * 10);
  EXPECT_GT(m.longestWalk, 0);
  EXPECT_GE(m.linearity, 0.0);
  EXPECT_LE(m.linearity, 1.0);
  EXPECT_NEAR(m.roomAreaShare + m.corridorShare, static_cast<double>(m.floors) / 120.0, 1e-12);
}

}  // namespace
}  // namespace korvane
