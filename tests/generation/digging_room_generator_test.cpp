#include "generation/digging_room_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/log.h"
#include "room_test_maps.h"

namespace DungeonGenerator {
namespace {

using room_test::CellTypes;
using room_test::DrawCounter;
using room_test::DrawnMap;
using room_test::RandomMaze;
using room_test::StraightforwardBestCorners;
using Locations = std::vector<CellLocation>;

// Keeps the warning texts in the order they were logged, so a test can check the sequence of steps
// and not just the final sizes.
std::vector<std::string> Warnings(const engine::LogCapture& log) {
  std::vector<std::string> lines;
  for (const engine::LogEntry& e : log.Entries()) {
    if (e.level == engine::LogLevel::Warning) lines.push_back(e.text);
  }
  return lines;
}

// The number is the maximum after the step, so lowering 3 to 2 is reported as 2.
std::string Height(int v) { return "Map is too small. Decreasing max room height to " + std::to_string(v); }
std::string Width(int v) { return "Map is too small. Decreasing max room width to " + std::to_string(v); }

// One run of CheckDimensions: the map size and room limits going in, then the two maxima and the
// warnings expected afterwards, in order.
struct DimensionsCase {
  const char* name;
  std::int32_t mapWidth, mapHeight;
  std::int32_t maxRooms, minW, maxW, minH, maxH;
  std::int32_t expectedMaxW, expectedMaxH;
  std::vector<std::string> warnings;
};

TEST(DiggingRoomGeneratorDimensions, LowersMaximaInTurnsWithAWarningEach) {
  // Multiplying this count by a 3 x 3 room is far beyond 32 bits. A wrapped product could look
  // small enough to fit, and the expected height step would then be missing.
  const std::int32_t most = std::numeric_limits<std::int32_t>::max();
  const std::vector<DimensionsCase> cases = {
      {"height drops to 2 and ends", 4, 4, 2, 2, 3, 2, 3, 3, 2, {Height(2)}},
      {"fixed height 2: one width step ends", 2, 2, 1, 2, 10, 2, 2, 9, 2, {Width(9)}},
      {"no range to lower", 1, 1, 3, 5, 5, 5, 5, 5, 5, {}},
      {"fits already", 8, 8, 2, 2, 3, 2, 3, 3, 3, {}},
      {"no rooms always fit", 1, 1, 0, 1, 9, 1, 9, 9, 9, {}},
      {"turns alternate",
       2,
       2,
       1,
       1,
       5,
       1,
       5,
       2,
       2,
       {Height(4), Width(4), Height(3), Width(3), Height(2), Width(2)}},
      {"width falls below its minimum",
       1,
       1,
       1,
       3,
       3,
       1,
       4,
       1,
       1,
       {Height(3), Width(2), Height(2), Width(1), Height(1)}},
      {"huge room count does not overflow", 8, 8, most, 2, 3, 2, 3, 3, 2, {Height(2)}},
  };
  // In the alternating case a 5 x 5 maximum shrinks height first, then width, down to 2 x 2, whose
  // four positions exactly fill the 2 x 2 map. The width case shows that a maximum can end at 1
  // although its minimum is 3, and the minimum itself is left as it was.
  for (const DimensionsCase& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualMap map(c.mapWidth, c.mapHeight, 0);
    map.ResetToRocks();
    DiggingRoomGenerator generator;
    generator.SetParameters(1, c.maxRooms, c.minW, c.maxW, c.minH, c.maxH, false, 0);
    engine::LogCapture log;
    generator.CheckDimensions(map);
    EXPECT_EQ(generator.maxRoomWidth, c.expectedMaxW);
    EXPECT_EQ(generator.maxRoomHeight, c.expectedMaxH);
    EXPECT_EQ(generator.minRoomWidth, c.minW);
    EXPECT_EQ(generator.maxRooms, c.maxRooms);
    EXPECT_EQ(Warnings(log), c.warnings);
  }
}

TEST(DiggingRoomGeneratorRooms, NoRoomsStillDrawsTheCountAndReplacesTheList) {
  VirtualMap map = RandomMaze(1, 5, 5);
  const std::vector<CellType> before = CellTypes(map);
  DiggingRoomGenerator generator;
  generator.SetParameters(0, 0, 2, 2, 2, 2, false, 50);
  DrawCounter counter(11);
  generator.CreateRooms(map);
  // The number of rooms is drawn even when both bounds are zero, so the generator moves on by one
  // number. The room list must exist afterwards and be empty, and no cell may change.
  EXPECT_EQ(counter.Count(), 1);
  ASSERT_TRUE(map.rooms.has_value());
  EXPECT_TRUE(map.rooms->empty());
  EXPECT_EQ(CellTypes(map), before);
}

TEST(DiggingRoomGeneratorPlacement, LowestScoreWinsWithTiesInFloorOrder) {
  // 3 x 2 floors: the top row is a corridor, (3,1) and (5,1) are walled off next to it, (1,1)
  // hangs below (1,3).
  VirtualMap map = DrawnMap({
      "+-+-+-+",
      "|o o o|",
      "+ +-+-+",
      "|o|o|o|",
      "+-+-+-+",
  });
  DiggingRoomGenerator generator;
  const std::vector<std::tuple<const char*, std::int32_t, std::int32_t, bool, Locations>> cases = {
      // Walled-off positions next to a floor cost one more.
      {"1 x 1", 1, 1, false, {{1, 1}, {1, 3}, {3, 3}, {5, 3}}},
      {"1 x 2", 1, 2, false, {{1, 1}}},
      {"2 x 1", 2, 1, false, {{1, 3}, {3, 3}}},
      {"too large", 4, 1, false, {}},
      {"empty", 0, 1, false, {}},
      // Transversal: floors cost nothing, so a room must cover a walled-off position; one is best.
      {"transversal 1 x 1", 1, 1, true, {{3, 1}, {5, 1}}},
      {"transversal 2 x 2", 2, 2, true, {{1, 1}}},
  };
  // On this map an open position costs 3 and a walled-off one 4. For 2 x 1, the corners (1,3) and
  // (3,3) both cost 3 + 3 = 6, while (1,1) costs 3 + 4 = 7 and (3,1) costs 8. With transversal
  // forced, 2 x 2 at (1,1) covers one walled-off position and costs 1, against 2 at (3,1).
  for (const auto& [name, w, h, transversal, expected] : cases) {
    SCOPED_TRACE(name);
    generator.forceRoomTransversal = transversal;
    VirtualRoom room(w, h, CellLocation(0, 0));
    EXPECT_EQ(generator.BestRoomLocations(map, room), expected);
    EXPECT_EQ(StraightforwardBestCorners(map, w, h, transversal), expected);
  }
}

TEST(DiggingRoomGeneratorPlacement, PickDrawsAmongTheTiesOrGivesUpWithoutDrawing) {
  VirtualMap map = RandomMaze(3, 6, 4);
  DiggingRoomGenerator generator;
  for (std::int32_t seed = 0; seed < 20; ++seed) {
    VirtualRoom room(2, 2, CellLocation(0, 0));
    const Locations ties = StraightforwardBestCorners(map, 2, 2, false);
    ASSERT_FALSE(ties.empty());
    Random::Instance().Initialize(seed);
    // This draw predicts the index. The counter below starts the generator from the same seed
    // again, so the pick has to land on the same tie with its single draw.
    const std::int32_t index = Random::Instance().Next(0, static_cast<std::int32_t>(ties.size()) - 1);
    DrawCounter counter(seed);
    generator.PickBestRoomLocation(map, room);
    EXPECT_EQ(room.leftCorner, ties[static_cast<std::size_t>(index)]);
    EXPECT_EQ(counter.Count(), 1);
  }
  // Seven positions cannot fit in a map six wide, so there are no ties and nothing to draw from.
  VirtualRoom tooLarge(7, 1, CellLocation(0, 0));
  DrawCounter counter(1);
  generator.PickBestRoomLocation(map, tooLarge);
  EXPECT_EQ(tooLarge.leftCorner, CellLocation::INVALID);
  EXPECT_EQ(counter.Count(), 0);
}

TEST(DiggingRoomGeneratorPlacement, ScoresAboveTheCeilingNeverWin) {
  // A 100 x 100 map wholly covered by one room: a second room of the same size has one corner,
  // scoring 100 per position plus 3 per floor without transversal.
  VirtualMap map(100, 100, 0);
  map.ResetToWalls();
  RoomGenerator rooms;
  ASSERT_NE(rooms.CreateRoom(map, 100, 100, 1, 1), nullptr);
  DiggingRoomGenerator generator;
  for (const auto& [transversal, expected] :
       std::vector<std::tuple<bool, Locations>>{{true, {{1, 1}}}, {false, {}}}) {
    SCOPED_TRACE(transversal);
    generator.forceRoomTransversal = transversal;
    // The overlap costs 10000 * 100 = 1000000, which equals the ceiling and is accepted when
    // transversal is forced. Otherwise the floors add 10000 * 3, and 1030000 is too much.
    VirtualRoom room(100, 100, CellLocation(0, 0));
    EXPECT_EQ(generator.BestRoomLocations(map, room), expected);
  }
}

TEST(DiggingRoomGeneratorPlacement, MatchesTheStraightforwardScanOnRandomMaps) {
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    // The test dice choose sizes apart from the shared generator. Room sides run from 0 to 5 on
    // maps with sides from 1 to 12, so empty rooms and rooms too large for the map both turn up.
    room_test::TestDice dice(seed + 1000);
    const std::int32_t w = 1 + dice.Below(12);
    const std::int32_t h = 1 + dice.Below(12);
    VirtualMap map = RandomMaze(seed, w, h);
    DiggingRoomGenerator generator;
    for (int k = 0; k < 4; ++k) {
      const std::int32_t rw = dice.Below(6);
      const std::int32_t rh = dice.Below(6);
      const bool transversal = dice.Below(2) == 1;
      generator.forceRoomTransversal = transversal;
      VirtualRoom room(rw, rh, CellLocation(0, 0));
      ASSERT_EQ(generator.BestRoomLocations(map, room), StraightforwardBestCorners(map, rw, rh, transversal))
          << "seed " << seed << " map " << w << "x" << h << " room " << rw << "x" << rh << " transversal "
          << transversal;
    }
  }
}

TEST(DiggingRoomGeneratorPlacement, ValidityAsksForEveryPositionInTheMap) {
  VirtualMap map(3, 2, 0);
  map.ResetToRocks();
  DiggingRoomGenerator generator;
  // The last column of this map is x = 5, so a room three wide starting at x = 3 runs out to 7.
  // Even coordinates are not positions, which rules out (2, 2). A room of zero width has no
  // position to check and is valid even at (9, 9).
  const std::vector<std::tuple<std::int32_t, std::int32_t, CellLocation, bool>> cases = {
      {3, 2, {1, 1}, true},  {3, 2, {3, 1}, false}, {1, 1, {5, 3}, true},    {1, 1, {7, 3}, false},
      {2, 1, {2, 2}, false}, {0, 5, {9, 9}, true},  {1, 1, {-1, -1}, false},
  };
  for (const auto& [w, h, corner, valid] : cases) {
    EXPECT_EQ(generator.IsRoomLocationValid(map, VirtualRoom(w, h, corner)), valid)
        << w << "x" << h << " at " << corner.ToString();
  }
}

TEST(DiggingRoomGeneratorPlacement, RandomPlacementDrawsUntilTheRoomFits) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  DiggingRoomGenerator generator;
  for (std::int32_t seed = 0; seed < 10; ++seed) {
    // A 2 x 2 room fits at four of the nine floor positions, so several draws may be needed before
    // one is accepted.
    VirtualRoom room(2, 2, CellLocation(0, 0));
    Random::Instance().Initialize(seed);
    generator.PickRandomRoomLocation(map, room);
    EXPECT_TRUE(generator.IsRoomLocationValid(map, room)) << room.leftCorner.ToString();
  }
  // No corner fits: every floor position is drawn once, and the room gets no place.
  VirtualRoom tooLarge(4, 1, CellLocation(0, 0));
  DrawCounter counter(2);
  generator.PickRandomRoomLocation(map, tooLarge);
  EXPECT_EQ(tooLarge.leftCorner, CellLocation::INVALID);
  EXPECT_EQ(counter.Count(), 9);

  // A map that was not reset has no floor positions to draw, so the search ends at once without
  // touching the generator.
  VirtualMap unreset(2, 2, 0);
  VirtualRoom any(1, 1, CellLocation(0, 0));
  DrawCounter none(2);
  generator.PickRandomRoomLocation(unreset, any);
  EXPECT_EQ(any.leftCorner, CellLocation::INVALID);
  EXPECT_EQ(none.Count(), 0);
}

// A 1 x 3 room in the middle column of a 3 x 3 map, between two corridors that do not meet.
VirtualMap TwoCorridors() {
  // The first text row is the top of the map, so it holds y = 5 and the last one y = 1.
  return DrawnMap({
      "+-+-+-+",
      "|o|o|o|",
      "+ +-+ +",
      "|o|o|o|",
      "+ +-+ +",
      "|o|o|o|",
      "+-+-+-+",
  });
}

TEST(DiggingRoomGeneratorDoors, OneFreeDoorPerSeparatePartAndOneDrawPerOtherCandidate) {
  const std::vector<std::tuple<std::int32_t, Locations>> cases = {
      {0, {{4, 1}, {2, 1}}},
      {101, {{4, 1}, {2, 1}, {4, 3}, {2, 3}, {4, 5}, {2, 5}}},
  };
  for (const auto& [modifier, doors] : cases) {
    SCOPED_TRACE(modifier);
    VirtualMap map = TwoCorridors();
    RoomGenerator rooms;
    auto room = rooms.CreateRoom(map, 1, 3, 3, 1);
    DiggingRoomGenerator generator;
    generator.doorsDensityModifier = modifier;
    DrawCounter counter(4);
    generator.CreateDoors(map, *room, rooms);
    // Six candidates face the room, three on each side. The first door on the right reaches all of
    // that corridor, and the first on the left does the same there, so two doors are free and the
    // other four take a draw each. A modifier of 0 refuses all four and 101 accepts all four, but
    // the number of draws stays the same.
    EXPECT_EQ(counter.Count(), 4);
    EXPECT_EQ(room->corridorDoors, doors);
    EXPECT_EQ(room->corridorExit, static_cast<std::int32_t>(doors.size()));
    for (CellLocation d : doors) {
      EXPECT_EQ(map.GetCell(d)->Type(), CellType::Door);
    }
    EXPECT_EQ(map.GetCell(4, 1)->Orientation(), DirectionType::East);
    EXPECT_EQ(map.GetCell(2, 1)->Orientation(), DirectionType::West);
    EXPECT_TRUE(map.ExistsPathBetweenLocations({1, 5}, {5, 5}));
  }
}

TEST(DiggingRoomGeneratorDoors, WalledOffPositionsGetNoDoor) {
  // The corridor on the right is reachable; (1,1) to (1,5) on the left are walled off.
  VirtualMap map = DrawnMap({
      "+-+-+-+",
      "|o|o|o|",
      "+-+-+ +",
      "|o|o|o|",
      "+-+-+ +",
      "|o|o|o|",
      "+-+-+-+",
  });
  RoomGenerator rooms;
  auto room = rooms.CreateRoom(map, 1, 3, 3, 1);
  DiggingRoomGenerator generator;
  generator.doorsDensityModifier = 101;
  DrawCounter counter(4);
  generator.CreateDoors(map, *room, rooms);
  EXPECT_EQ(room->corridorDoors, (Locations{{4, 1}, {4, 3}, {4, 5}}));
  // Three candidates remain on the right. The first is free and connects the other two, which then
  // take one draw each.
  EXPECT_EQ(counter.Count(), 2);
  EXPECT_EQ(map.GetCell(2, 3)->Type(), CellType::RoomWall);
}

TEST(DiggingRoomGeneratorDoors, DoorIntoAnEarlierRoomRecordsBothRoomsIds) {
  // 2 x 2 floors in a loop; the earlier room takes the left column.
  VirtualMap map = DrawnMap({
      "+-+-+",
      "|o o|",
      "+ + +",
      "|o o|",
      "+-+-+",
  });
  RoomGenerator rooms;
  // The optional list needs a value before a room can be pushed. The earlier room must be in it
  // before the next is created, because the new room takes the list's size, 1, as its id.
  map.rooms.emplace();
  auto earlier = rooms.CreateRoom(map, 1, 2, 1, 1);
  map.rooms->push_back(earlier);
  DiggingRoomGenerator generator;
  generator.SetParameters(1, 1, 1, 1, 2, 2, false, 0);
  Random::Instance().Initialize(8);
  auto room = generator.CreateRoom(map, rooms);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->leftCorner, CellLocation(3, 1));
  EXPECT_EQ(room->sequentialId, 1);
  // One door is enough, since (1, 3) is reachable through the earlier room once (2, 1) is open,
  // and a modifier of 0 refuses further doors. It leads into a room, so it is entered in both
  // rooms' roomDoors and does not count as a corridor exit.
  EXPECT_EQ(room->roomDoors, (Locations{{2, 1}}));
  EXPECT_EQ(earlier->roomDoors, (Locations{{2, 1}}));
  EXPECT_EQ(room->connectedRoomsIds, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(earlier->connectedRoomsIds, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(room->corridorExit, 0);
  EXPECT_EQ(map.GetCell(2, 1)->Type(), CellType::Door);
}

// The door pass as written, asking the map's own path search after every door.
void StraightforwardCreateDoors(VirtualMap& map, VirtualRoom& r, RoomGenerator& rooms,
                                DiggingRoomGenerator& generator) {
  struct Candidate {
    CellLocation target, start;
    DirectionType direction;
  };
  std::vector<Candidate> candidates;
  for (std::int32_t i = 0; i < r.Width; ++i) {
    for (std::int32_t j = 0; j < r.Height; ++j) {
      // Only positions on the outline can have a neighbour outside the room. In a room one or two
      // positions wide, that is all of them.
      if (i != 0 && j != 0 && i != r.Width - 1 && j != r.Height - 1) continue;
      const CellLocation s(r.leftCorner.x + 2 * i, r.leftCorner.y + 2 * j);
      for (DirectionType d : kDirections) {
        const CellLocation target = map.GetTargetLocation(s, d);
        if (target.isValid() && map.GetCell(VirtualMap::GetNeighbourCellLocation(s, d))->IsWall() &&
            !map.IsSurroundedByWalls(target)) {
          candidates.push_back({target, s, d});
        }
      }
    }
  }
  Locations remaining;
  // Holds the targets not yet reached by a door. A candidate still listed gets its door without a
  // draw, and one already reached has to win a draw against the density.
  for (const Candidate& k : candidates) remaining.push_back(k.target);
  for (const Candidate& k : candidates) {
    bool open = std::find(remaining.begin(), remaining.end(), k.target) != remaining.end();
    if (!open) open = Random::Instance().Next(0, 100) < generator.doorsDensityModifier;
    if (!open) continue;
    // The door itself is made by the generator under test, so the comparison covers which doors
    // are chosen and in what order, not how one is built.
    generator.CreateDoor(map, r, rooms, k.start, k.target, k.direction);
    auto found = std::find(remaining.begin(), remaining.end(), k.target);
    if (found != remaining.end()) remaining.erase(found);
    // Going backwards keeps the indices still to be visited correct while entries are erased. The
    // test before the decrement lets the unsigned index stop after 0.
    for (std::size_t e = remaining.size(); e-- > 0;) {
      if (map.ExistsPathBetweenLocations(k.target, remaining[e])) remaining.erase(remaining.begin() + e);
    }
  }
}

TEST(DiggingRoomGeneratorDoors, MatchesTheStraightforwardDoorPassOnRandomMaps) {
  for (std::uint32_t seed = 0; seed < 150; ++seed) {
    room_test::TestDice dice(seed + 31);
    const std::int32_t w = 1 + dice.Below(10);
    const std::int32_t h = 1 + dice.Below(10);
    const std::int32_t rw = 1 + dice.Below(std::min(w, 4));
    const std::int32_t rh = 1 + dice.Below(std::min(h, 4));
    // The corner is limited so that the room stays inside. With w = 10 and rw = 4 the largest x is
    // 1 + 2 * 6 = 13, and the room ends at 19, the tenth column.
    const std::int32_t x = 1 + 2 * dice.Below(w - rw + 1);
    const std::int32_t y = 1 + 2 * dice.Below(h - rh + 1);
    DiggingRoomGenerator generator;
    generator.doorsDensityModifier = dice.Below(102);

    VirtualMap fast = RandomMaze(seed, w, h);
    RoomGenerator fastRooms;
    auto fastRoom = fastRooms.CreateRoom(fast, rw, rh, x, y);
    DrawCounter fastDraws(static_cast<std::int32_t>(seed));
    generator.CreateDoors(fast, *fastRoom, fastRooms);
    // The count is read before the plain run starts a counter of its own on the same shared
    // generator.
    const int fastCount = fastDraws.Count();

    VirtualMap plain = RandomMaze(seed, w, h);
    RoomGenerator plainRooms;
    auto plainRoom = plainRooms.CreateRoom(plain, rw, rh, x, y);
    DrawCounter plainDraws(static_cast<std::int32_t>(seed));
    StraightforwardCreateDoors(plain, *plainRoom, plainRooms, generator);

    SCOPED_TRACE(seed);
    EXPECT_EQ(fastCount, plainDraws.Count());
    EXPECT_EQ(CellTypes(fast), CellTypes(plain));
    EXPECT_EQ(fastRoom->corridorDoors, plainRoom->corridorDoors);
    EXPECT_EQ(fastRoom->roomDoors, plainRoom->roomDoors);
    EXPECT_EQ(fastRoom->connectedRoomsIds, plainRoom->connectedRoomsIds);
  }
}

// After a room is made, every part of the maze next to its outline is reachable from it.
void ExpectRoomReachesEveryNeighbouringPart(const VirtualMap& map, const VirtualRoom& room) {
  // A room that does not hold every position of its own rectangle is left unchecked.
  for (std::int32_t i = 0; i < room.Width; ++i) {
    for (std::int32_t j = 0; j < room.Height; ++j) {
      if (!room.containsLocation(CellLocation(room.leftCorner.x + 2 * i, room.leftCorner.y + 2 * j))) return;
    }
  }
  const CellLocation inside = room.cells[0];
  for (CellLocation s : room.cells) {
    for (DirectionType d : kDirections) {
      const CellLocation t = map.GetTargetLocation(s, d);
      // Targets off the map, inside the room or walled off get no door, so no path to them is
      // expected.
      if (!t.isValid() || room.containsLocation(t) || map.IsSurroundedByWalls(t)) continue;
      EXPECT_TRUE(map.ExistsPathBetweenLocations(inside, t)) << room.ToString() << " to " << t.ToString();
    }
  }
}

TEST(DiggingRoomGeneratorRooms, RandomMazesGetNumberedRoomsThatReachTheirNeighbours) {
  int created = 0;
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    room_test::TestDice dice(seed + 77);
    const std::int32_t w = 2 + dice.Below(14);
    const std::int32_t h = 2 + dice.Below(14);
    VirtualMap map = RandomMaze(seed, w, h);
    map.rooms.emplace();
    DiggingRoomGenerator generator;
    generator.SetParameters(1, 4, 1, 4, 1, 4, dice.Below(3) == 0, dice.Below(101));
    RoomGenerator rooms;
    Random::Instance().Initialize(static_cast<std::int32_t>(seed));
    for (int k = 0; k < 4; ++k) {
      auto room = generator.CreateRoom(map, rooms);
      if (!room) continue;
      ++created;
      ExpectRoomReachesEveryNeighbouringPart(map, *room);
      // The room already carries the id it gets in the room list, so its doors recorded it.
      EXPECT_EQ(room->sequentialId, static_cast<std::int32_t>(map.rooms->size())) << "seed " << seed;
      // Pushing comes after the id check and before the next CreateRoom, since ids follow the size
      // of the list.
      map.rooms->push_back(room);
    }
  }
  // There are 60 * 4 = 240 attempts and a failed one is skipped, so this bound keeps the test from
  // passing with hardly any rooms made.
  EXPECT_GT(created, 60);
}

// CreateRooms as written: every room scores the whole map for its corner, and its door pass asks
// the map's own path search.
void StraightforwardCreateRooms(VirtualMap& map, DiggingRoomGenerator& generator) {
  RoomGenerator rooms;
  const std::int32_t count = Random::Instance().Next(generator.minRooms, generator.maxRooms);
  generator.CheckDimensions(map);
  map.rooms.emplace();
  for (std::int32_t k = 0; k < count; ++k) {
    const std::int32_t width = Random::Instance().Next(generator.minRoomWidth, generator.maxRoomWidth);
    const std::int32_t height = Random::Instance().Next(generator.minRoomHeight, generator.maxRoomHeight);
    auto r = std::make_shared<VirtualRoom>(width, height, CellLocation(0, 0));
    const Locations ties = StraightforwardBestCorners(map, width, height, generator.forceRoomTransversal);
    r->leftCorner = ties.empty() ? CellLocation::INVALID
                                 : ties[static_cast<std::size_t>(Random::Instance().Next(
                                       0, static_cast<std::int32_t>(ties.size()) - 1))];
    auto room = rooms.CreateRoom(map, width, height, r);
    if (!room) continue;
    room->sequentialId = static_cast<std::int32_t>(map.rooms->size());
    StraightforwardCreateDoors(map, *room, rooms, generator);
    map.rooms->push_back(room);
  }
}

// A random maze with loops, as opening dead ends leaves it.
VirtualMap RandomMazeWithLoops(std::uint32_t seed, std::int32_t w, std::int32_t h,
                               room_test::TestDice& dice) {
  VirtualMap map = RandomMaze(seed, w, h);
  const std::int32_t loops = dice.Below(1 + w * h / 4);
  for (std::int32_t k = 0; k < loops; ++k) {
    const CellLocation a = map.floorCells[static_cast<std::size_t>(dice.Below(w * h))];
    const DirectionType d = kDirections[dice.Below(4)];
    const CellLocation b = map.GetTargetLocation(a, d);
    const CellLocation passage = VirtualMap::GetNeighbourCellLocation(a, d);
    if (!b.isValid() || !map.GetCell(passage)->IsWall() || map.GetCell(passage)->IsRoomWall()) continue;
    map.GetCell(passage)->SetType(CellType::EmptyPassage);
    map.ConnectCells(a, b);
  }
  return map;
}

std::vector<std::vector<CellLocation>> AllConnections(const VirtualMap& map) {
  std::vector<std::vector<CellLocation>> lists;
  for (CellLocation l : map.floorCells) lists.push_back(room_test::Connections(map, l));
  return lists;
}

TEST(DiggingRoomGeneratorRooms, ManyRoomsMatchTheStraightforwardGeneratorOnRandomMaps) {
  int rooms = 0;
  for (std::uint32_t seed = 0; seed < 400; ++seed) {
    room_test::TestDice dice(seed + 4000);
    const std::int32_t w = 1 + dice.Below(12);
    const std::int32_t h = 1 + dice.Below(12);
    // Up to more rooms than floor positions, so that later rooms must cover earlier ones.
    const std::int32_t minRooms = dice.Below(w * h + 3);
    const std::int32_t maxRooms = minRooms + dice.Below(3);
    const std::int32_t minW = dice.Below(4) - (seed % 17 == 0 ? 1 : 0);
    const std::int32_t maxW = minW + dice.Below(3);
    const std::int32_t minH = dice.Below(4);
    const std::int32_t maxH = minH + dice.Below(3) - (seed % 13 == 0 ? 2 : 0);
    const bool transversal = dice.Below(4) == 0;
    const std::int32_t density = dice.Below(102);
    const std::uint32_t mazeSeed = seed * 7 + 1;

    room_test::TestDice fastDice(seed);
    VirtualMap fast = RandomMazeWithLoops(mazeSeed, w, h, fastDice);
    DiggingRoomGenerator generator;
    generator.SetParameters(minRooms, maxRooms, minW, maxW, minH, maxH, transversal, density);
    DrawCounter fastDraws(static_cast<std::int32_t>(seed));
    generator.CreateRooms(fast);
    const int fastCount = fastDraws.Count();

    room_test::TestDice plainDice(seed);
    VirtualMap plain = RandomMazeWithLoops(mazeSeed, w, h, plainDice);
    DiggingRoomGenerator reference;
    reference.SetParameters(minRooms, maxRooms, minW, maxW, minH, maxH, transversal, density);
    DrawCounter plainDraws(static_cast<std::int32_t>(seed));
    StraightforwardCreateRooms(plain, reference);

    SCOPED_TRACE("seed " + std::to_string(seed) + " map " + std::to_string(w) + "x" + std::to_string(h));
    ASSERT_EQ(fastCount, plainDraws.Count());
    ASSERT_EQ(CellTypes(fast), CellTypes(plain));
    ASSERT_EQ(AllConnections(fast), AllConnections(plain));
    ASSERT_EQ(fast.roomCells.Items(), plain.roomCells.Items());
    ASSERT_EQ(fast.rooms->size(), plain.rooms->size());
    for (std::size_t k = 0; k < fast.rooms->size(); ++k) {
      const VirtualRoom& a = *(*fast.rooms)[k];
      const VirtualRoom& b = *(*plain.rooms)[k];
      ASSERT_EQ(a.leftCorner, b.leftCorner) << "room " << k;
      EXPECT_EQ(a.Width, b.Width);
      EXPECT_EQ(a.Height, b.Height);
      EXPECT_EQ(a.cells.Items(), b.cells.Items());
      EXPECT_EQ(a.corridorDoors, b.corridorDoors);
      EXPECT_EQ(a.roomDoors, b.roomDoors);
      EXPECT_EQ(a.doorsNumber, b.doorsNumber);
      EXPECT_EQ(a.corridorExit, b.corridorExit);
      EXPECT_EQ(a.connectedRoomsIds, b.connectedRoomsIds);
    }
    rooms += static_cast<int>(fast.rooms->size());
  }
  // Enough rooms that overlapping, cut and rejoined mazes were all met.
  EXPECT_GT(rooms, 3000);
}

TEST(DiggingRoomGeneratorRooms, SameSeedSameRooms) {
  for (std::uint32_t seed = 0; seed < 10; ++seed) {
    VirtualMap first = RandomMaze(seed, 10, 8);
    VirtualMap second = RandomMaze(seed, 10, 8);
    DiggingRoomGenerator generator;
    // The bounds for the number of rooms are given as 3 and 1, and any count from 1 to 3 is
    // accepted below.
    generator.SetParameters(3, 1, 2, 3, 2, 3, false, 30);
    Random::Instance().Initialize(static_cast<std::int32_t>(seed));
    generator.CreateRooms(first);
    // A fresh generator with the same settings shows that the result depends on the seed, the map
    // and the parameters alone.
    DiggingRoomGenerator again;
    again.SetParameters(3, 1, 2, 3, 2, 3, false, 30);
    Random::Instance().Initialize(static_cast<std::int32_t>(seed));
    again.CreateRooms(second);

    EXPECT_EQ(CellTypes(first), CellTypes(second));
    ASSERT_EQ(first.rooms->size(), second.rooms->size());
    EXPECT_GE(first.rooms->size(), 1u);
    EXPECT_LE(first.rooms->size(), 3u);
    for (std::size_t k = 0; k < first.rooms->size(); ++k) {
      const VirtualRoom& a = *(*first.rooms)[k];
      const VirtualRoom& b = *(*second.rooms)[k];
      EXPECT_EQ(a.sequentialId, static_cast<std::int32_t>(k));
      EXPECT_EQ(a.leftCorner, b.leftCorner);
      EXPECT_EQ(a.cells.Items(), b.cells.Items());
      EXPECT_EQ(a.corridorDoors, b.corridorDoors);
      EXPECT_EQ(a.roomDoors, b.roomDoors);
      EXPECT_EQ(a.connectedRoomsIds, b.connectedRoomsIds);
    }
  }
}

}  // namespace
}  // namespace DungeonGenerator
