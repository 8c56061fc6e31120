/*
 * Checks that a list of grid locations keeps its order and exact counts however it stores them.
 * Lists built with a grid size and lists built without one go through the same steps and must give
 * the same answers, also for positions outside the grid. Further tests add locations as grid
 * indices, where an index is x * height + y, and decode them again on grids of different shapes.
 */
#include "model/location_list.h"

#include <gtest/gtest.h>

#include "model/errors.h"

namespace DungeonGenerator {
namespace {

TEST(LocationList, KeepsOrderAndCountsInsideAndOutsideTheGrid) {
  for (bool dense : {true, false}) {
    LocationList list = dense ? LocationList(5, 5) : LocationList();
    const CellLocation inside(1, 3), outside(9, -2);
    list.Add(inside);
    list.Add(outside);
    list.Add(inside);
    // Three entries but two distinct locations: the size counts repeats.
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.CountOf(inside), 2);
    EXPECT_EQ(list.CountOf(outside), 1);
    EXPECT_FALSE(list.Contains(CellLocation(3, 1)));
    EXPECT_TRUE(list.HasDuplicates());
    EXPECT_EQ(list.Items(), (std::vector<CellLocation>{inside, outside, inside}));

    EXPECT_TRUE(list.RemoveFirst(inside));
    // Only the earliest match goes and the rest keep their order.
    EXPECT_EQ(list.Items(), (std::vector<CellLocation>{outside, inside}));
    EXPECT_FALSE(list.HasDuplicates());
    EXPECT_FALSE(list.RemoveFirst(CellLocation(2, 2)));
    list.RemoveAt(0);
    EXPECT_FALSE(list.Contains(outside));
    EXPECT_TRUE(list.Contains(inside));
    EXPECT_THROW(list.RemoveAt(5), OutOfRangeError);
    // One entry is left here, so index 1 is just past the end.
    EXPECT_THROW((void)list[1], OutOfRangeError);
    list.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.Contains(inside));
  }
}

TEST(LocationList, CountsPastTheDenseLimitStayExact) {
  LocationList list(3, 3);
  const CellLocation l(1, 1);
  for (int i = 0; i < 300; ++i) list.Add(l);
  EXPECT_EQ(list.CountOf(l), 300);
  // 300 added and 299 removed must leave exactly 1. A count that had stuck at a ceiling on the way
  // up would reach zero too early.
  for (int i = 0; i < 299; ++i) ASSERT_TRUE(list.RemoveFirst(l));
  EXPECT_EQ(list.CountOf(l), 1);
  EXPECT_FALSE(list.HasDuplicates());
  EXPECT_TRUE(list.RemoveFirst(l));
  EXPECT_FALSE(list.Contains(l));
}

TEST(LocationList, GridIndicesGiveTheSameListAsLocations) {
  // A packed list (indices of a 7 x 5 grid) against an unpacked one, through every way in,
  // a position outside the grid (which unpacks it) and a Clear (which packs it again).
  LocationList packed(7, 5);
  LocationList plain;
  const std::vector<CellLocation> inside{{6, 4}, {0, 0}, {3, 2}, {6, 4}, {0, 4}, {6, 0}};
  for (CellLocation l : inside) {
    // With height 5, (6,4) becomes 6 * 5 + 4 = 34, the last index of the grid.
    packed.AddGridIndex(static_cast<std::uint32_t>(l.x * 5 + l.y));
    plain.Add(l);
  }
  EXPECT_EQ(packed.Items(), inside);
  EXPECT_EQ(packed.CountOf({6, 4}), 2);
  packed.Add({3, 2});
  plain.Add({3, 2});
  // Drops (0,0), which moves (6,0) from position 5 to 4, where it is read below.
  packed.RemoveAt(1);
  plain.RemoveAt(1);
  EXPECT_EQ(std::vector<CellLocation>(packed.begin(), packed.end()), plain.Items());
  EXPECT_EQ(packed[4], CellLocation(6, 0));
  // Valid x runs from 0 to 6, so 7 is the first column outside.
  packed.Add({7, 1});
  plain.Add({7, 1});
  packed.AddGridIndex(2 * 5 + 3);
  plain.Add({2, 3});
  EXPECT_EQ(packed.Items(), plain.Items());
  EXPECT_EQ(packed.CountOf({7, 1}), 1);
  EXPECT_EQ(packed.CountOf({3, 2}), 2);
  EXPECT_TRUE(packed.RemoveFirst({3, 2}));
  EXPECT_TRUE(plain.RemoveFirst({3, 2}));
  EXPECT_EQ(packed.Items(), plain.Items());
  EXPECT_EQ(packed.end() - packed.begin(), static_cast<std::ptrdiff_t>(plain.size()));
  packed.Clear();
  EXPECT_TRUE(packed.empty());
  packed.AddGridIndex(34);
  EXPECT_EQ(packed.Items(), (std::vector<CellLocation>{{6, 4}}));
}

TEST(LocationList, GridIndicesDecodeOnEveryGridShape) {
  struct Case {
    std::int32_t width, height;
    CellLocation last;
  };
  // Height 1 keeps whole locations; the others decode their last index (the largest grid
  // reaches the last 32-bit index but one).
  for (const Case& c : {Case{4, 1, {3, 0}}, Case{3, 2, {2, 1}}, Case{2049, 2049, {2048, 2048}},
                        Case{65537, 65535, {65536, 65534}}}) {
    LocationList list(c.width, c.height);
    // Both factors are cast before multiplying because 65536 * 65535 overflows a signed 32-bit
    // int. Unsigned, the index is 4294901760 + 65534 = 4294967294.
    list.AddGridIndex(static_cast<std::uint32_t>(c.last.x) * static_cast<std::uint32_t>(c.height) +
                      static_cast<std::uint32_t>(c.last.y));
    // An index equal to the height is the first one in column 1, so it must decode to (1,0).
    list.AddGridIndex(static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(list.Items(), (std::vector<CellLocation>{c.last, {1, 0}})) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace DungeonGenerator
