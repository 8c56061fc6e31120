/*
 * Pins down the value behaviour of grid locations and the names and numbers of the cell and
 * direction enums. Locations are checked for validity, text, equality and hashing, including two
 * unequal locations that share a hash. Each enumerator is turned into its name and parsed back.
 */
#include "model/cell_location.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "model/cell_type.h"
#include "model/direction_type.h"

namespace DungeonGenerator {
namespace {

TEST(CellLocation, ValidityTextEqualityAndHash) {
  EXPECT_FALSE(CellLocation::INVALID.isValid());
  EXPECT_FALSE(CellLocation(-1, 4).isValid());
  EXPECT_FALSE(CellLocation(4, -1).isValid());
  // Only -1 marks a location invalid, in either coordinate; other negative values count as valid.
  EXPECT_TRUE(CellLocation(-2, -2).isValid());
  EXPECT_TRUE(CellLocation().isValid());
  EXPECT_EQ(CellLocation(), CellLocation(0, 0));
  EXPECT_EQ(CellLocation::INVALID.ToString(), "(-1,-1)");
  EXPECT_EQ(CellLocation(3, 5).ToString(), "(3,5)");
  EXPECT_TRUE(CellLocation(3, 5).Equals(CellLocation(3, 5)));
  EXPECT_NE(CellLocation(3, 5), CellLocation(5, 3));
  EXPECT_EQ(CellLocation(3, 3).GetHashCode(), 0);
  EXPECT_EQ(std::hash<CellLocation>{}(CellLocation(3, 3)), std::hash<CellLocation>{}(CellLocation(0, 0)));
  // (3,3) and (0,0) hash alike, so equality alone keeps them apart, and the repeated (3,3) is
  // dropped.
  std::unordered_set<CellLocation> set{{3, 3}, {0, 0}, {3, 3}};
  EXPECT_EQ(set.size(), 2u);
}

TEST(EnumeratorNames, RoundTripEveryValueAndRefuseUnknownNames) {
  // Casting a running index relies on the values being contiguous from 0.
  for (std::int32_t i = 0; i < kCellTypeCount; ++i) {
    const auto type = static_cast<CellType>(i);
    EXPECT_EQ(ParseCellType(CellTypeName(type)), type) << i;
  }
  EXPECT_EQ(CellTypeName(CellType::Fake3D_Room_WallFront), "Fake3D_Room_WallFront");
  // Fixed numbers catch an enumerator inserted earlier in the list.
  EXPECT_EQ(static_cast<int>(CellType::RoomWallU), 25);
  EXPECT_EQ(static_cast<int>(CellType::DoorHorizontalBottom), 45);
  EXPECT_FALSE(ParseCellType("corridorfloor").has_value());
  for (DirectionType d : {DirectionType::North, DirectionType::East, DirectionType::South,
                          DirectionType::West, DirectionType::None}) {
    EXPECT_EQ(ParseDirectionType(DirectionTypeName(d)), d);
  }
  EXPECT_FALSE(ParseDirectionType("Up").has_value());
}

}  // namespace
}  // namespace DungeonGenerator
