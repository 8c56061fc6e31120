#include "generation/bsp_virtual_map_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "generation/room_generator.h"
#include "model/cell_type.h"
#include "model/errors.h"
#include "model/mersenne_twister.h"
#include "model/random.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

// How many draws the process-wide source made since it was seeded with seed (it consumes one).
int DrawsSince(std::int32_t seed) {
  MersenneTwister reference(seed);
  const std::uint32_t next = Random::Instance().mersenneTwister.genrand_int32();
  for (int n = 0; n < 200000; ++n) {
    if (reference.genrand_int32() == next) return n;
  }
  return -1;
}

std::string TypeAt(const VirtualMap& map, std::int32_t x, std::int32_t y) {
  return std::string(CellTypeName(map.GetCell(x, y)->Type()));
}

CellLocation Floor(std::int32_t column, std::int32_t row) {
  return CellLocation(2 * column + 1, 2 * row + 1);
}

// A map reset to rock with rooms carved at the given bounds, listed as the map's rooms, so that
// corridors can be dug between them as the generator does.
std::unique_ptr<VirtualMap> MapWithRooms(std::int32_t w, std::int32_t h,
                                         std::initializer_list<BSPTreeNodeBounds> rooms) {
  auto map = std::make_unique<VirtualMap>(w, h, 0);
  map->ResetToRocks();
  map->rooms.emplace();
  RoomGenerator roomGenerator;
  for (const BSPTreeNodeBounds& b : rooms) {
    auto room = roomGenerator.CreateRoom(*map, b.max_x - b.min_x, b.max_y - b.min_y, 2 * b.min_x + 1,
                                         2 * b.min_y + 1);
    room->sequentialId = static_cast<std::int32_t>(map->rooms->size());
    map->rooms->push_back(room);
  }
  return map;
}

// Floor positions reachable from `from` through open passages and doors, whatever the
// connection lists say: what a player can walk.
std::set<std::pair<int, int>> WalkableFrom(const VirtualMap& map, CellLocation from) {
  std::set<std::pair<int, int>> seen{{from.x, from.y}};
  std::deque<CellLocation> open{from};
  while (!open.empty()) {
    const CellLocation l = open.front();
    open.pop_front();
    for (DirectionType d : kDirections) {
      const CellLocation target = map.GetTargetLocation(l, d);
      if (!target.isValid()) continue;
      const VirtualCell& passage = *map.GetCell(VirtualMap::GetNeighbourCellLocation(l, d));
      if (!passage.IsEmpty() && !passage.IsDoor()) continue;
      if (!map.GetCell(target)->IsFloor()) continue;
      if (seen.insert({target.x, target.y}).second) open.push_back(target);
    }
  }
  return seen;
}

// ---------------------------------------------------------------------------------------------
// Split points

struct SplitPointCase {
  BSPTreeNodeBounds bounds;
  BSPSplitDirection dir;
  float splitRange;
  std::int32_t a;  // expected bounds of the draw
  std::int32_t b;
};

TEST(BSPSplitPointTest, DrawsBetweenTheBandLimitsOfTheCutAxis) {
  using enum BSPSplitDirection;
  const SplitPointCase cases[] = {
      {{0, 0, 5, 20}, HORIZONTAL, 0.3f, 7, 13},  // extent 20
      {{0, 0, 5, 10}, HORIZONTAL, 0.3f, 3, 6},   // extent 10
      {{0, 0, 5, 5}, HORIZONTAL, 0.3f, 1, 3},    // extent 5
      {{3, 0, 23, 1}, VERTICAL, 0.3f, 10, 16},   // the x range, offset by its minimum
      {{0, 0, 1, 1}, HORIZONTAL, 0.3f, 1, 0},    // a truncated to 0 becomes 1: Next(1, 0)
      {{0, 4, 1, 5}, HORIZONTAL, 0.3f, 4, 4},    // only a = 0 itself is raised, not a = lo
      {{0, 0, 9, 0}, HORIZONTAL, 0.3f, 1, 0},    // an empty range at 0 may cut at 1
      {{0, 0, 10, 3}, VERTICAL, 0.0f, 5, 5},     // no band: the middle
      {{0, 0, 10, 3}, VERTICAL, 1.0f, 1, 10},    // the whole range (a = 0 raised to 1)
      {{2, 0, 12, 3}, VERTICAL, 1.0f, 2, 12},
  };
  BSPVirtualMapGenerator generator;
  for (const SplitPointCase& c : cases) {
    Random::Instance().Initialize(77);
    MersenneTwister reference(77);
    std::int32_t lowest = INT32_MAX;
    std::int32_t highest = INT32_MIN;
    for (int i = 0; i < 300; ++i) {
      const std::int32_t s = generator.GetSplitPoint(c.bounds, c.dir, c.splitRange);
      ASSERT_EQ(s, reference.Next(c.a, c.b)) << c.bounds.ToString() << " draw " << i;
      lowest = std::min(lowest, s);
      highest = std::max(highest, s);
    }
    EXPECT_EQ(lowest, std::min(c.a, c.b)) << c.bounds.ToString();
    EXPECT_EQ(highest, std::max(c.a, c.b)) << c.bounds.ToString();
  }
}

// ---------------------------------------------------------------------------------------------
// The partition

TEST(BSPSplitNodeTest, DepthZeroOrBelowIsOneLeafWithoutDraws) {
  BSPVirtualMapGenerator generator;
  for (std::int32_t level : {0, -1, -5}) {
    BSPTreeNode root(0, 0, 10, 10);
    std::vector<BSPTreeNode*> leaves;
    Random::Instance().Initialize(5);
    generator.SplitNode(root, BSPSplitDirection::VERTICAL, 0.3f, level, leaves);
    ASSERT_EQ(leaves.size(), 1u) << level;
    EXPECT_EQ(leaves[0], &root);
    EXPECT_TRUE(root.IsLeaf());
    EXPECT_EQ(DrawsSince(5), 0) << level;
  }
}

TEST(BSPSplitNodeTest, CutsAlternateAndAreDrawnInPreOrder) {
  BSPVirtualMapGenerator generator;
  BSPTreeNode root(0, 0, 20, 10);
  std::vector<BSPTreeNode*> leaves;
  Random::Instance().Initialize(2024);
  generator.SplitNode(root, BSPSplitDirection::HORIZONTAL, 0.3f, 2, leaves);

  MersenneTwister reference(2024);
  const std::int32_t s0 = reference.Next(3, 6);   // the root cuts its 10 rows
  const std::int32_t s1 = reference.Next(7, 13);  // then its lower half its 20 columns
  const std::int32_t s2 = reference.Next(7, 13);  // then the upper half
  const std::vector<BSPTreeNodeBounds> expected = {
      {0, 0, s1, s0}, {s1, 0, 20, s0}, {0, s0, s2, 10}, {s2, s0, 20, 10}};
  ASSERT_EQ(leaves.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(leaves[i]->areaBounds, expected[i]) << i;
  EXPECT_EQ(root.splitDirection, BSPSplitDirection::HORIZONTAL);
  EXPECT_EQ(root.left->splitDirection, BSPSplitDirection::VERTICAL);
  EXPECT_EQ(root.right->splitDirection, BSPSplitDirection::VERTICAL);
  EXPECT_EQ(root.left->areaBounds, BSPTreeNodeBounds(0, 0, 20, s0)) << "left is the lower part";
  EXPECT_EQ(DrawsSince(2024), 3);
}

// ---------------------------------------------------------------------------------------------
// Rooms of the leaves

TEST(BSPCreateRoomTest, EmptyAreaGetsNoRoomAndNoDraws) {
  struct Case {
    BSPTreeNodeBounds area;
    std::string warning;
  };
  const Case cases[] = {
      {{2, 2, 2, 6}, "Room size too small to be created! 0,4"},
      {{0, 3, 5, 3}, "Room size too small to be created! 5,0"},
  };
  BSPVirtualMapGenerator generator;
  for (const Case& c : cases) {
    VirtualMap map(6, 6, 0);
    map.ResetToRocks();
    RoomGenerator roomGenerator;
    BSPTreeNode node(c.area.min_x, c.area.min_y, c.area.max_x, c.area.max_y);
    engine::LogCapture log;
    Random::Instance().Initialize(9);
    EXPECT_EQ(generator.CreateRoom(map, roomGenerator, node, CellLocation::INVALID), nullptr);
    EXPECT_EQ(DrawsSince(9), 0);
    EXPECT_FALSE(node.roomBounds.has_value());
    EXPECT_TRUE(map.roomCells.empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text, c.warning);
  }
}

// A cut drawn at 1 in an empty range at 0 leaves an area of extent -1. It is not refused: it makes
// its four draws and carves a one-row room whose row is drawn from Next(-2), so it may lie below its
// area (on the grid's edge such a room reads outside the grid, which ends the generation).
TEST(BSPCreateRoomTest, NegativeExtentStillDrawsAndCarvesARoom) {
  BSPVirtualMapGenerator generator;
  std::set<std::int32_t> rows;
  for (std::int32_t seed = 0; seed < 40; ++seed) {
    VirtualMap map(6, 6, 0);
    map.ResetToRocks();
    RoomGenerator roomGenerator;
    BSPTreeNode node(2, 3, 3, 2);  // dx 1, dy -1
    Random::Instance().Initialize(seed);
    auto room = generator.CreateRoom(map, roomGenerator, node, CellLocation::INVALID);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(node.roomBounds.has_value());
    EXPECT_EQ(*node.roomBounds, BSPTreeNodeBounds(2, node.roomBounds->min_y, 3, node.roomBounds->min_y + 1));
    rows.insert(node.roomBounds->min_y);
    EXPECT_EQ(DrawsSince(seed), 4);
  }
  EXPECT_EQ(rows, (std::set<std::int32_t>{1, 2, 3}));
}

TEST(BSPCreateRoomTest, DrawsWidthHeightThenPositionInsideTheArea) {
  BSPVirtualMapGenerator generator;
  for (std::int32_t seed : {1, 2, 3, 40, 500}) {
    VirtualMap map(14, 10, 0);
    map.ResetToRocks();
    RoomGenerator roomGenerator;
    BSPTreeNode node(2, 3, 12, 8);  // extents 10 x 5
    Random::Instance().Initialize(seed);
    auto room = generator.CreateRoom(map, roomGenerator, node, CellLocation::INVALID);

    MersenneTwister reference(seed);
    const std::int32_t width = reference.Next(4, 8);   // floor(0.4 x 10), ceil(0.8 x 10)
    const std::int32_t height = reference.Next(2, 4);  // floor(0.4 x 5), ceil(0.8 x 5)
    const std::int32_t x = 2 + reference.Next(10 - width);
    const std::int32_t y = 3 + reference.Next(5 - height);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(node.roomBounds, BSPTreeNodeBounds(x, y, x + width, y + height)) << seed;
    EXPECT_EQ(room->leftCorner, Floor(x, y));
    EXPECT_EQ(room->Width, width);
    EXPECT_EQ(room->Height, height);
    EXPECT_EQ(map.roomCells.size(), static_cast<std::size_t>(width * height));
    EXPECT_EQ(TypeAt(map, 2 * x + 1, 2 * y + 1), "RoomFloor");
    EXPECT_EQ(DrawsSince(seed), 4);
  }
}

TEST(BSPCreateRoomTest, RoomReachesTheStairsPositionOfTheStoreyBelow) {
  // With both size fractions at 0.5 every room in a 10 x 10 area is 5 x 5 before it is stretched.
  struct Case {
    CellLocation stairs;
    // Expected room bounds; -1 marks a coordinate that depends on the position draw.
    std::int32_t min_x, min_y, max_x, max_y;
  };
  const Case cases[] = {
      {Floor(0, 0), 0, 0, 5, 5},       // shifted to the lower-left corner, extent kept
      {Floor(9, 9), -1, -1, 10, 10},   // grown to the upper-right corner
      {Floor(0, 9), 0, -1, 5, 10},     // shifted west, grown north
      {Floor(9, 0), -1, 0, 10, 5},     // grown east, shifted south
      {Floor(12, 3), -1, -1, -1, -1},  // outside the area: left as drawn
      {CellLocation::INVALID, -1, -1, -1, -1},
  };
  BSPVirtualMapGenerator generator;
  generator.roomSizeMinRange = 0.5f;
  generator.roomSizeMaxRange = 0.5f;
  for (std::int32_t seed = 0; seed < 12; ++seed) {
    for (const Case& c : cases) {
      VirtualMap map(14, 10, 1);
      map.ResetToRocks();
      RoomGenerator roomGenerator;
      BSPTreeNode node(0, 0, 10, 10);
      Random::Instance().Initialize(seed);
      auto room = generator.CreateRoom(map, roomGenerator, node, c.stairs);
      ASSERT_NE(room, nullptr);
      const BSPTreeNodeBounds& r = *node.roomBounds;
      const std::string where = c.stairs.ToString() + " seed " + std::to_string(seed) + " " + r.ToString();
      if (c.min_x >= 0) {
        EXPECT_EQ(r.min_x, c.min_x) << where;
      }
      if (c.min_y >= 0) {
        EXPECT_EQ(r.min_y, c.min_y) << where;
      }
      if (c.max_x >= 0) {
        EXPECT_EQ(r.max_x, c.max_x) << where;
      }
      if (c.max_y >= 0) {
        EXPECT_EQ(r.max_y, c.max_y) << where;
      }
      // A coordinate left to the draw keeps the unstretched extent of 5 on that axis.
      if (c.min_x < 0 && c.max_x < 0) {
        EXPECT_EQ(r.max_x - r.min_x, 5) << where;
      }
      if (c.min_y < 0 && c.max_y < 0) {
        EXPECT_EQ(r.max_y - r.min_y, 5) << where;
      }
      EXPECT_EQ(room->Width, r.max_x - r.min_x);
      EXPECT_EQ(room->Height, r.max_y - r.min_y);
      if (node.areaBounds.Contain(c.stairs) && c.stairs.isValid()) {
        EXPECT_EQ(TypeAt(map, c.stairs.x, c.stairs.y), "RoomFloor") << where;
        EXPECT_TRUE(room->containsLocation(c.stairs)) << where;
      }
      EXPECT_EQ(DrawsSince(seed), 4);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Corridors between two rooms

TEST(BSPCorridorTest, VerticalCorridorTakesTheTwoHighestOfThreeSharedColumns) {
  const BSPTreeNodeBounds bottom(2, 0, 5, 3);  // columns 2..4, rows 0..2
  const BSPTreeNodeBounds top(1, 6, 5, 9);     // columns 1..4: shares 2..4
  auto map = MapWithRooms(10, 10, {bottom, top});
  BSPVirtualMapGenerator generator;  // maxCorridorWidth 2
  Random::Instance().Initialize(3);
  generator.CreateVerticalCorridor(*map, bottom, top);
  EXPECT_EQ(DrawsSince(3), 1) << "the drawn column is discarded but consumed";

  for (std::int32_t row = 3; row <= 5; ++row) {
    EXPECT_EQ(TypeAt(*map, 7, 2 * row + 1), "CorridorFloor") << row;  // column 3
    EXPECT_EQ(TypeAt(*map, 9, 2 * row + 1), "CorridorFloor") << row;  // column 4
    EXPECT_EQ(TypeAt(*map, 5, 2 * row + 1), "Rock") << row;           // column 2 is left alone
  }
  // One door per corridor, in lane 1 (the eastern lane); lane 0 meets the walls without one.
  for (std::int32_t wallRow : {6, 12}) {
    EXPECT_EQ(TypeAt(*map, 9, wallRow), "Door") << wallRow;
    EXPECT_EQ(map->GetCell(9, wallRow)->Orientation(), DirectionType::North);
    EXPECT_EQ(TypeAt(*map, 7, wallRow), "RoomWall") << wallRow;
  }
  EXPECT_TRUE(map->ExistsPathBetweenLocations(Floor(4, 2), Floor(4, 6)));
}

TEST(BSPCorridorTest, HorizontalCorridorTakesTheTwoLowestOfThreeSharedRows) {
  const BSPTreeNodeBounds west(0, 2, 3, 5);  // rows 2..4
  const BSPTreeNodeBounds east(6, 1, 9, 5);  // rows 1..4: shares 2..4
  auto map = MapWithRooms(10, 10, {west, east});
  BSPVirtualMapGenerator generator;
  Random::Instance().Initialize(4);
  generator.CreateHorizontalCorridor(*map, west, east);
  EXPECT_EQ(DrawsSince(4), 1);

  for (std::int32_t column = 3; column <= 5; ++column) {
    EXPECT_EQ(TypeAt(*map, 2 * column + 1, 5), "CorridorFloor") << column;  // row 2
    EXPECT_EQ(TypeAt(*map, 2 * column + 1, 7), "CorridorFloor") << column;  // row 3
    EXPECT_EQ(TypeAt(*map, 2 * column + 1, 9), "Rock") << column;           // row 4 is left alone
  }
  // The extra lane lies to the South, so lane 1 (the door lane) is row 2.
  for (std::int32_t wallColumn : {6, 12}) {
    EXPECT_EQ(TypeAt(*map, wallColumn, 5), "Door") << wallColumn;
    EXPECT_EQ(map->GetCell(wallColumn, 5)->Orientation(), DirectionType::East);
    EXPECT_EQ(TypeAt(*map, wallColumn, 7), "RoomWall") << wallColumn;
  }
  EXPECT_TRUE(map->ExistsPathBetweenLocations(Floor(2, 2), Floor(6, 2)));
}

TEST(BSPCorridorTest, CorridorWidthFollowsTheSharedExtentAndTheSetting) {
  struct Case {
    std::int32_t maxCorridorWidth;
    BSPTreeNodeBounds bottom, top;
    std::vector<std::int32_t> laneColumns;  // columns expected to be corridor floor
  };
  const Case cases[] = {
      {1, {2, 0, 5, 3}, {1, 6, 5, 9}, {}},         // one lane at the drawn column
      {3, {2, 0, 5, 3}, {1, 6, 5, 9}, {2, 3, 4}},  // all three shared columns
      {5, {2, 0, 5, 3}, {1, 6, 5, 9}, {2, 3, 4}},  // never wider than the shared columns
      {2, {2, 0, 3, 3}, {2, 6, 5, 9}, {}},         // a single shared column: one lane
      {0, {2, 0, 5, 3}, {1, 6, 5, 9}, {}},         // below one lane: still one lane
  };
  for (const Case& c : cases) {
    auto map = MapWithRooms(10, 10, {c.bottom, c.top});
    BSPVirtualMapGenerator generator;
    generator.maxCorridorWidth = c.maxCorridorWidth;
    Random::Instance().Initialize(8);
    ASSERT_NO_THROW(generator.CreateVerticalCorridor(*map, c.bottom, c.top)) << c.maxCorridorWidth;
    std::vector<std::int32_t> lanes;
    for (std::int32_t column = 0; column < 10; ++column) {
      if (TypeAt(*map, 2 * column + 1, 9) == "CorridorFloor") lanes.push_back(column);  // row 4
    }
    if (c.laneColumns.empty()) {
      MersenneTwister reference(8);
      const std::int32_t lo = std::max(c.bottom.min_x, c.top.min_x);
      const std::int32_t hi = std::min(c.bottom.max_x, c.top.max_x);
      EXPECT_EQ(lanes, std::vector<std::int32_t>{reference.Next(lo, hi - 1)}) << c.maxCorridorWidth;
    } else {
      EXPECT_EQ(lanes, c.laneColumns) << c.maxCorridorWidth;
    }
    EXPECT_TRUE(map->ExistsPathBetweenLocations(Floor(c.bottom.min_x, 0), Floor(c.top.min_x, 6)));
  }
}

TEST(BSPCorridorTest, RoomsWithoutSharedColumnGetABentCorridor) {
  struct Case {
    BSPTreeNodeBounds bottom, top;
    bool nearIsTop;
  };
  const Case cases[] = {
      {{0, 0, 3, 3}, {6, 6, 9, 9}, false},  // the upper room lies further east: it is far
      {{6, 0, 9, 3}, {0, 6, 3, 9}, true},   // the lower room lies further east
  };
  for (const Case& c : cases) {
    auto map = MapWithRooms(10, 10, {c.bottom, c.top});
    BSPVirtualMapGenerator generator;
    Random::Instance().Initialize(21);
    generator.CreateVerticalCorridor(*map, c.bottom, c.top);
    EXPECT_EQ(DrawsSince(21), 1);
    const BSPTreeNodeBounds& far = c.nearIsTop ? c.bottom : c.top;
    const BSPTreeNodeBounds& near = c.nearIsTop ? c.top : c.bottom;
    MersenneTwister reference(21);
    const std::int32_t x = reference.Next(far.min_x, far.max_x - 1);

    // Straight part: column x from the lower room's top row into the upper room's bottom row.
    for (std::int32_t row = 3; row <= 5; ++row)
      EXPECT_EQ(TypeAt(*map, 2 * x + 1, 2 * row + 1), "CorridorFloor");
    // It gets a door where it leaves or enters the far room. At its other end it starts (or ends)
    // in rock, where the carving leaves the passage open.
    EXPECT_EQ(TypeAt(*map, 2 * x + 1, 6), c.nearIsTop ? "Door" : "EmptyPassage");
    EXPECT_EQ(TypeAt(*map, 2 * x + 1, 12), c.nearIsTop ? "EmptyPassage" : "Door");
    // Cross piece: from the near room's eastern column along its edge row to column x.
    const std::int32_t r0 = c.nearIsTop ? near.min_y : near.max_y - 1;
    EXPECT_EQ(TypeAt(*map, 2 * near.max_x, 2 * r0 + 1), "Door") << "the near room's east wall";
    EXPECT_EQ(map->GetCell(2 * near.max_x, 2 * r0 + 1)->Orientation(), DirectionType::East);
    for (std::int32_t column = near.max_x; column < x; ++column) {
      EXPECT_EQ(TypeAt(*map, 2 * column + 1, 2 * r0 + 1), "CorridorFloor") << column;
    }
    const auto walkable = WalkableFrom(*map, Floor(near.min_x, near.min_y));
    EXPECT_TRUE(walkable.count({2 * far.min_x + 1, 2 * far.min_y + 1})) << "the rooms are joined";
  }
}

TEST(BSPCorridorTest, RoomsWithoutSharedRowGetABentCorridor) {
  const BSPTreeNodeBounds west(0, 0, 3, 3);
  const BSPTreeNodeBounds east(6, 6, 9, 9);  // further north: far
  auto map = MapWithRooms(10, 10, {west, east});
  BSPVirtualMapGenerator generator;
  Random::Instance().Initialize(13);
  generator.CreateHorizontalCorridor(*map, west, east);
  EXPECT_EQ(DrawsSince(13), 1);
  MersenneTwister reference(13);
  const std::int32_t y = reference.Next(6, 8);

  // Straight part along row y from the western room's last column into the eastern room.
  for (std::int32_t column = 2; column <= 5; ++column) {
    EXPECT_EQ(TypeAt(*map, 2 * column + 1, 2 * y + 1), "CorridorFloor") << column;
  }
  EXPECT_EQ(TypeAt(*map, 12, 2 * y + 1), "Door");
  // Cross piece up column 2 from the western room's top row.
  EXPECT_EQ(TypeAt(*map, 5, 6), "Door");
  EXPECT_EQ(map->GetCell(5, 6)->Orientation(), DirectionType::North);
  for (std::int32_t row = 3; row < y; ++row) EXPECT_EQ(TypeAt(*map, 5, 2 * row + 1), "CorridorFloor") << row;
  EXPECT_TRUE(WalkableFrom(*map, Floor(0, 0)).count({13, 13}));
}

// ---------------------------------------------------------------------------------------------
// Whole storeys

struct TreeCounts {
  int innerNodes = 0;
  int leavesWithArea = 0;
  int corridors = 0;
};

// A leaf gets a room (and its four draws) unless one of its extents is exactly 0; a negative extent
// still gets one.
void Count(const BSPTreeNode& node, const VirtualMap& map, TreeCounts& counts) {
  (void)map;
  if (node.IsLeaf()) {
    const BSPTreeNodeBounds& a = node.areaBounds;
    if (a.max_x != a.min_x && a.max_y != a.min_y) ++counts.leavesWithArea;
    return;
  }
  ++counts.innerNodes;
  // An inner node gets room bounds exactly when its halves were joined.
  if (node.roomBounds.has_value()) ++counts.corridors;
  Count(*node.left, map, counts);
  Count(*node.right, map, counts);
}

void CollectLeaves(const BSPTreeNode& node, std::vector<const BSPTreeNode*>& leaves) {
  if (node.IsLeaf()) {
    leaves.push_back(&node);
    return;
  }
  CollectLeaves(*node.left, leaves);
  CollectLeaves(*node.right, leaves);
}

TEST(BSPGenerateTest, DepthZeroIsOneRoomAndNoCorridor) {
  BSPVirtualMapGenerator generator;
  generator.nSplits = 0;
  VirtualMap map(12, 8, 0);
  Random::Instance().Initialize(31);
  generator.GenerateWithAlgorithm(map, nullptr);
  EXPECT_EQ(DrawsSince(31), 5) << "the first direction and the room's four draws";
  ASSERT_TRUE(map.rooms.has_value());
  ASSERT_EQ(map.rooms->size(), 1u);
  EXPECT_EQ((*map.rooms)[0]->sequentialId, 0);
  EXPECT_TRUE(generator.LastTree()->root->IsLeaf());
  for (std::int32_t x = 0; x < map.Width(); ++x) {
    for (std::int32_t y = 0; y < map.Height(); ++y) {
      EXPECT_NE(TypeAt(map, x, y), "CorridorFloor");
      EXPECT_NE(TypeAt(map, x, y), "Door");
    }
  }
  EXPECT_TRUE(map.visitedCells.empty()) << "the BSP generator marks nothing visited";
}

TEST(BSPGenerateTest, DrawCountAndRoomsMatchTheTreeOnAnyMapSize) {
  struct Size {
    std::int32_t w, h;
  };
  const Size sizes[] = {{0, 0}, {1, 1}, {1, 4}, {2, 2}, {3, 1}, {5, 5}, {20, 20}, {40, 13}};
  for (const Size& size : sizes) {
    for (std::int32_t depth = 0; depth <= 6; ++depth) {
      for (std::int32_t seed = 0; seed < 6; ++seed) {
        const std::string what = std::to_string(size.w) + "x" + std::to_string(size.h) + " depth " +
                                 std::to_string(depth) + " seed " + std::to_string(seed);
        BSPVirtualMapGenerator generator;
        generator.nSplits = depth;
        VirtualMap map(size.w, size.h, 0);
        engine::LogCapture log;
        Random::Instance().Initialize(seed);
        try {
          generator.GenerateWithAlgorithm(map, nullptr);
        } catch (const OutOfRangeError&) {
          // Only a leaf of negative extent (a cut drawn at 1 in an empty range) can carve beside
          // its area and so past the grid's edge.
          ASSERT_NE(generator.LastTree(), nullptr) << what;
          std::vector<const BSPTreeNode*> leaves;
          CollectLeaves(*generator.LastTree()->root, leaves);
          bool negative = false;
          for (const BSPTreeNode* leaf : leaves) {
            const BSPTreeNodeBounds& a = leaf->areaBounds;
            negative = negative || a.max_x < a.min_x || a.max_y < a.min_y;
          }
          EXPECT_TRUE(negative) << what;
          continue;
        }

        TreeCounts counts;
        Count(*generator.LastTree()->root, map, counts);
        EXPECT_EQ(DrawsSince(seed), 1 + counts.innerNodes + 4 * counts.leavesWithArea + counts.corridors)
            << what;
        EXPECT_EQ(counts.innerNodes, (1 << depth) - 1) << what;

        // One room per leaf with an area, in leaf order, inside its leaf and inside the map.
        std::vector<const BSPTreeNode*> leaves;
        CollectLeaves(*generator.LastTree()->root, leaves);
        std::size_t roomIndex = 0;
        for (const BSPTreeNode* leaf : leaves) {
          if (!leaf->roomBounds.has_value()) continue;
          ASSERT_LT(roomIndex, map.rooms->size()) << what;
          const VirtualRoom& room = *(*map.rooms)[roomIndex];
          EXPECT_EQ(room.sequentialId, static_cast<std::int32_t>(roomIndex)) << what;
          const BSPTreeNodeBounds& r = *leaf->roomBounds;
          const BSPTreeNodeBounds& a = leaf->areaBounds;
          if (a.max_x > a.min_x && a.max_y > a.min_y) {
            EXPECT_TRUE(a.min_x <= r.min_x && r.max_x <= a.max_x && a.min_y <= r.min_y && r.max_y <= a.max_y)
                << what << " room " << r.ToString() << " area " << a.ToString();
          }
          EXPECT_TRUE(r.min_x >= 0 && r.min_y >= 0 && r.max_x <= size.w && r.max_y <= size.h) << what;
          EXPECT_EQ(room.leftCorner, Floor(r.min_x, r.min_y)) << what;
          ++roomIndex;
        }
        EXPECT_EQ(roomIndex, map.rooms->size()) << what;
        EXPECT_EQ(static_cast<int>(roomIndex), counts.leavesWithArea) << what;
        for (const engine::LogEntry& entry : log.Entries()) {
          EXPECT_EQ(entry.level, engine::LogLevel::Warning) << what << ": " << entry.text;
        }
      }
    }
  }
}

TEST(BSPGenerateTest, EveryRoomCanBeWalkedToWhenEveryLeafHasOne) {
  for (std::int32_t maxCorridorWidth : {1, 2, 3}) {
    for (std::int32_t seed = 100; seed < 112; ++seed) {
      BSPVirtualMapGenerator generator;
      generator.nSplits = 4;
      generator.maxCorridorWidth = maxCorridorWidth;
      VirtualMap map(32, 32, 0);
      Random::Instance().Initialize(seed);
      generator.GenerateWithAlgorithm(map, nullptr);
      ASSERT_EQ(map.rooms->size(), 16u) << seed;
      const auto walkable = WalkableFrom(map, (*map.rooms)[0]->leftCorner);
      for (const auto& room : *map.rooms) {
        EXPECT_TRUE(walkable.count({room->leftCorner.x, room->leftCorner.y}))
            << "seed " << seed << " width " << maxCorridorWidth << " room " << room->sequentialId;
      }
    }
  }
}

TEST(BSPGenerateTest, SameSeedGivesTheSameStorey) {
  auto generate = [](std::int32_t seed) {
    BSPVirtualMapGenerator generator;
    generator.nSplits = 5;
    auto map = std::make_unique<VirtualMap>(30, 24, 0);
    Random::Instance().Initialize(seed);
    generator.GenerateWithAlgorithm(*map, nullptr);
    std::string cells;
    for (std::int32_t x = 0; x < map->Width(); ++x) {
      for (std::int32_t y = 0; y < map->Height(); ++y) {
        cells += TypeAt(*map, x, y);
        cells += ',';
      }
    }
    return cells;
  };
  EXPECT_EQ(generate(99), generate(99));
  EXPECT_NE(generate(99), generate(100));
}

TEST(BSPGenerateTest, UpperStoreysStartInARoomOnTheStairsOfTheStoreyBelow) {
  struct Case {
    std::int32_t w, h, depth;
  };
  const Case cases[] = {{3, 3, 0}, {8, 5, 2}, {16, 16, 3}, {30, 20, 5}};
  for (const Case& c : cases) {
    for (std::int32_t seed = 0; seed < 10; ++seed) {
      BSPVirtualMapGenerator generator;
      generator.nSplits = c.depth;
      generator.minimumDistanceBetweenStartAndEnd = 50.0f;
      engine::LogCapture log;
      Random::Instance().Initialize(seed);
      const auto maps = generator.GenerateAllMaps(c.w, c.h, 3);
      ASSERT_EQ(maps.size(), 3u);
      for (std::size_t i = 1; i < maps.size(); ++i) {
        const VirtualMap& below = *maps[i - 1];
        const VirtualMap& map = *maps[i];
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " seed " +
                                 std::to_string(seed) + " storey " + std::to_string(i);
        ASSERT_TRUE(below.end.isValid()) << what;
        EXPECT_EQ(map.start, below.end) << what;
        EXPECT_EQ(TypeAt(map, map.start.x, map.start.y), "RoomFloor") << what;
        EXPECT_TRUE(map.IsInRoom(map.start)) << what;
      }
    }
  }
}

}  // namespace
}  // namespace DungeonGenerator
