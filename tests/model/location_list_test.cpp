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
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.CountOf(inside), 2);
    EXPECT_EQ(list.CountOf(outside), 1);
    EXPECT_FALSE(list.Contains(CellLocation(3, 1)));
    EXPECT_TRUE(list.HasDuplicates());
    EXPECT_EQ(list.Items(), (std::vector<CellLocation>{inside, outside, inside}));

    EXPECT_TRUE(list.RemoveFirst(inside));
    EXPECT_EQ(list.Items(), (std::vector<CellLocation>{outside, inside}));
    EXPECT_FALSE(list.HasDuplicates());
    EXPECT_FALSE(list.RemoveFirst(CellLocation(2, 2)));
    list.RemoveAt(0);
    EXPECT_FALSE(list.Contains(outside));
    EXPECT_TRUE(list.Contains(inside));
    EXPECT_THROW(list.RemoveAt(5), OutOfRangeError);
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
  for (int i = 0; i < 299; ++i) ASSERT_TRUE(list.RemoveFirst(l));
  EXPECT_EQ(list.CountOf(l), 1);
  EXPECT_FALSE(list.HasDuplicates());
  EXPECT_TRUE(list.RemoveFirst(l));
  EXPECT_FALSE(list.Contains(l));
}

}  // namespace
}  // namespace DungeonGenerator
