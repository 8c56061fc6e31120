/*
 * Pins down the geometry and bookkeeping of VirtualRoom on small rooms whose numbers can be
 * checked by hand. Width and Height count cells that lie two coordinates apart, and a ring runs
 * one step outside the rectangle they span. The first tests build lone rooms; the last one puts
 * three in a VirtualMap, because connections are stored as room ids and the lookup needs the map.
 */
#include "model/virtual_room.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/log.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

TEST(VirtualRoom, ConstructionAndText) {
  VirtualRoom room(2, 1, CellLocation(3, 5));
  EXPECT_EQ(room.Width, 2);
  EXPECT_EQ(room.Height, 1);
  EXPECT_EQ(room.sequentialId, 0);
  EXPECT_EQ(room.doorsNumber, 0);
  EXPECT_EQ(room.corridorExit, 0);
  EXPECT_TRUE(room.cells.empty());
  EXPECT_EQ(room.ToString(), "(3,5)");
  EXPECT_EQ(room.RingLowerCorner(), CellLocation(2, 4));
  // The upper ring corner is the left corner plus twice the size minus one: 3 + 2 * 2 - 1 = 6 and
  // 5 + 2 * 1 - 1 = 6.
  EXPECT_EQ(room.RingUpperCorner(), CellLocation(6, 6));
  EXPECT_EQ(room.GetDimensions(), (VirtualRoom::Dimensions{3, 2, 5, 1, 0}));
}

TEST(VirtualRoom, RectangleAndRing) {
  VirtualRoom room(2, 1, CellLocation(3, 5));
  const std::vector<std::tuple<CellLocation, bool, bool>> cases = {
      {{3, 5}, true, false},  {{4, 5}, true, false}, {{5, 5}, true, false},  {{7, 5}, false, false},
      {{3, 7}, false, false}, {{2, 4}, false, true}, {{6, 6}, false, true},  {{4, 4}, false, true},
      {{2, 6}, false, true},  {{6, 5}, false, true}, {{7, 6}, false, false}, {{2, 3}, false, false},
  };
  for (const auto& [l, inRoom, inBorder] : cases) {
    EXPECT_EQ(room.IsInRoom(l), inRoom) << l.ToString();
    EXPECT_EQ(room.IsInBorder(l), inBorder) << l.ToString();
  }
}

// The order is fixed: lower side left to right, left side upwards, upper side right to left, right
// side downwards. Every second ring position is listed, so a room gives 2 * (Width + Height)
// entries: 6 for 2 by 1 and 10 for 3 by 2.
TEST(VirtualRoom, BordersWalkTheRingPassages) {
  EXPECT_EQ(VirtualRoom(2, 1, CellLocation(3, 5)).getBorders(),
            (std::vector<CellLocation>{{3, 4}, {5, 4}, {2, 5}, {5, 6}, {3, 6}, {6, 5}}));
  const std::vector<CellLocation> big = VirtualRoom(3, 2, CellLocation(1, 1)).getBorders();
  EXPECT_EQ(big, (std::vector<CellLocation>{
                     {1, 0}, {3, 0}, {5, 0}, {0, 1}, {0, 3}, {5, 4}, {3, 4}, {1, 4}, {6, 3}, {6, 1}}));
}

TEST(VirtualRoom, MembershipDoorsAndConnections) {
  VirtualRoom room(2, 2, CellLocation(1, 1));
  room.cells.Add(CellLocation(1, 1));
  EXPECT_TRUE(room.containsLocation(CellLocation(1, 1)));
  // Inside the rectangle but never added.
  EXPECT_FALSE(room.containsLocation(CellLocation(3, 3)));
  EXPECT_TRUE(room.IsInRoom(CellLocation(3, 3)));

  room.AddDoorToAnotherRoom(CellLocation(4, 1));
  EXPECT_EQ(room.doorsNumber, 1);
  EXPECT_EQ(room.doors, std::vector<CellLocation>{CellLocation(4, 1)});
  EXPECT_EQ(room.roomDoors, room.doors);
  EXPECT_FALSE(room.IsConnectedToCorridor());
  room.corridorExit = 1;
  EXPECT_TRUE(room.IsConnectedToCorridor());
}

TEST(VirtualRoom, IsAlreadyConnectedToARoomAtLogsEachCheck) {
  VirtualMap map(6, 6, 0);
  map.ResetToRocks();
  map.rooms.emplace();
  for (int i = 0; i < 3; ++i) {
    // Left corners fall at x = 1, 5 and 9, so (5, 1) is the single cell of room 1 and (3, 1) lies
    // in no room.
    auto room = std::make_shared<VirtualRoom>(1, 1, CellLocation(1 + 4 * i, 1));
    room->sequentialId = i;
    room->cells.Add(room->leftCorner);
    map.rooms->push_back(room);
  }
  VirtualRoom& first = map.GetRoom(0);
  {
    engine::LogCapture capture;
    EXPECT_FALSE(first.IsAlreadyConnectedToARoomAt(CellLocation(5, 1), map));
    EXPECT_TRUE(capture.Entries().empty());
  }
  first.ConnectRoom(map.GetRoom(2));
  first.ConnectRoom(map.GetRoom(1));
  first.ConnectRoom(map.GetRoom(2));
  EXPECT_EQ(first.connectedRoomsIds, (std::vector<std::int32_t>{2, 1, 2}));
  engine::LogCapture capture;
  // Ids are checked in connection order until one matches: 2 is logged, then 1 matches and the
  // second 2 is not reached. A miss walks the whole list, duplicate included, which gives the
  // three entries expected at the end.
  EXPECT_TRUE(first.IsAlreadyConnectedToARoomAt(CellLocation(5, 1), map));
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].text, "CHECK: 2");
  EXPECT_EQ(capture.Entries()[1].text, "CHECK: 1");
  EXPECT_EQ(capture.Entries()[1].level, engine::LogLevel::Info);
  capture.Clear();
  EXPECT_FALSE(first.IsAlreadyConnectedToARoomAt(CellLocation(3, 1), map));
  EXPECT_EQ(capture.Entries().size(), 3u);
}

}  // namespace
}  // namespace DungeonGenerator
