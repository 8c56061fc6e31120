#include "apps/korvane/picture_scale.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvane_tool {
namespace {

using DungeonGenerator::VirtualMap;
using Storeys = std::vector<std::shared_ptr<VirtualMap>>;

Storeys StoreysOf(int count, int width, int height) {
  Storeys storeys;
  for (int i = 0; i < count; ++i) storeys.push_back(std::make_shared<VirtualMap>(width, height, i));
  return storeys;
}

TEST(PictureScaleTest, TheDefaultMakesTheWidestStoreyAboutAThousandPixelsWide) {
  struct Case {
    int storeys, width, height, expected;
  } cases[] = {
      {1, 20, 20, 24},     // 41 grid cells: 984 pixels
      {3, 20, 20, 24},     // storeys side by side keep their own width
      {1, 1, 1, 64},       // a tiny map stops at the largest scale
      {1, 700, 10, 1},     // 1401 cells: never less than one pixel
      {200, 200, 200, 1},  // the whole row would be too large: as small as it goes
  };
  for (const Case& c : cases) {
    const Storeys storeys = StoreysOf(c.storeys, c.width, c.height);
    EXPECT_EQ(DefaultPixelsPerCell(storeys), c.expected) << c.storeys << " x " << c.width;
    EXPECT_EQ(PixelsPerCellOf(storeys, std::nullopt), c.expected);
  }
}

TEST(PictureScaleTest, AScaleAskedForIsKeptUnlessThePictureWouldBeTooLarge) {
  const Storeys small = StoreysOf(2, 10, 10);
  EXPECT_EQ(PixelsPerCellOf(small, 1), 1);
  EXPECT_EQ(PixelsPerCellOf(small, kLargestScale), kLargestScale);
  EXPECT_EQ(PicturePixelsAt(small, 2), (21 + 1 + 21) * 2 * 21 * 2);
  const Storeys huge = StoreysOf(4, 2000, 2000);
  try {
    PixelsPerCellOf(huge, 8);
    ADD_FAILURE() << "a picture of 4 x 4001 x 4001 cells at 8 pixels was not refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("--scale 8"), std::string::npos) << e.what();
  }
  EXPECT_EQ(PixelsPerCellOf(huge, 1), 1);
}

}  // namespace
}  // namespace korvane_tool
