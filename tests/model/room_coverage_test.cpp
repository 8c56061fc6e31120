/*
 * Checks that the precomputed coverage of a grid gives the same answer as asking the rooms one by
 * one. A fixed set of awkward rooms plus a null entry feeds both sides. The first test compares
 * RoomCoverage with IsInRoom directly, while the others go through VirtualMap, whose IsInRoom
 * answers must stay the same while a RoomCoverageHold is alive.
 */
#include "model/room_coverage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

struct RoomShape {
  std::int32_t width;
  std::int32_t height;
  CellLocation corner;
};

// Rooms inside the grid, overlapping, reaching past each edge, empty and of negative extent.
const std::vector<RoomShape> kShapes = {
    {2, 3, CellLocation(3, 5)},  {3, 1, CellLocation(5, 7)},   {1, 1, CellLocation(1, 1)},
    {4, 2, CellLocation(-3, 9)}, {3, 3, CellLocation(11, 11)}, {2, 2, CellLocation(9, -1)},
    {0, 4, CellLocation(7, 1)},  {3, -1, CellLocation(1, 3)},  {1, 6, CellLocation(13, 3)},
};

std::vector<std::shared_ptr<VirtualRoom>> MakeRooms() {
  std::vector<std::shared_ptr<VirtualRoom>> rooms;
  for (const RoomShape& s : kShapes)
    rooms.push_back(std::make_shared<VirtualRoom>(s.width, s.height, s.corner));
  // The null entry makes both sides prove that they skip missing rooms.
  rooms.push_back(nullptr);
  return rooms;
}

bool AnyRoomHolds(const std::vector<std::shared_ptr<VirtualRoom>>& rooms, CellLocation l) {
  for (const auto& r : rooms) {
    if (r && r->IsInRoom(l)) return true;
  }
  return false;
}

TEST(RoomCoverage, AgreesWithEveryRoomOnEveryPosition) {
  const auto rooms = MakeRooms();
  const RoomCoverage coverage(15, 13, rooms);
  std::int32_t covered = 0;
  for (std::int32_t x = 0; x < 15; ++x) {
    for (std::int32_t y = 0; y < 13; ++y) {
      const CellLocation l(x, y);
      ASSERT_TRUE(coverage.InGrid(l));
      EXPECT_EQ(coverage.Covers(l), AnyRoomHolds(rooms, l)) << l.ToString();
      covered += coverage.Covers(l) ? 1 : 0;
    }
  }
  // Two sides that both answered false everywhere would also agree, so at least one position must
  // be covered.
  EXPECT_GT(covered, 0);
  EXPECT_FALSE(coverage.InGrid(CellLocation(15, 0)));
  EXPECT_FALSE(coverage.InGrid(CellLocation(0, -1)));
}

TEST(RoomCoverage, HoldAnswersAsTheWalkOverRooms) {
  VirtualMap map(7, 6, 0);  // a 15 x 13 grid
  map.ResetToRocks();
  map.rooms = MakeRooms();
  // Recorded before the hold exists, and starting at -3 so that positions outside the 15 x 13 grid
  // are compared too.
  std::vector<bool> walked;
  for (std::int32_t x = -3; x < 18; ++x)
    for (std::int32_t y = -3; y < 16; ++y) walked.push_back(map.IsInRoom(CellLocation(x, y)));
  {
    const VirtualMap::RoomCoverageHold hold(map);
    std::size_t i = 0;
    // The loops must nest as in the recording, since i pairs the answers by order alone.
    for (std::int32_t x = -3; x < 18; ++x)
      for (std::int32_t y = -3; y < 16; ++y)
        EXPECT_EQ(map.IsInRoom(CellLocation(x, y)), walked[i++]) << x << "," << y;
  }
  // Once the hold ends, a moved room is seen again.
  const CellLocation freed(3, 5);
  ASSERT_TRUE(map.IsInRoom(freed));
  map.rooms->at(0)->leftCorner = CellLocation(101, 101);
  EXPECT_FALSE(map.IsInRoom(freed));
}

TEST(RoomCoverage, HoldOnAMapWithoutRooms) {
  VirtualMap map(3, 3, 0);
  map.ResetToRocks();
  // rooms was not assigned here, so the hold has to cope with its absence.
  const VirtualMap::RoomCoverageHold hold(map);
  EXPECT_FALSE(map.IsInRoom(CellLocation(1, 1)));
}

}  // namespace
}  // namespace DungeonGenerator
