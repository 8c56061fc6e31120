#include "apps/korvane/storey_picture.h"

#include <gtest/gtest.h>

#include "apps/korvane/picture_scale.h"
#include "apps/korvane/png_writer.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/storey_layout.h"
#include "apps/korvane/virtual_generation.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;

VirtualGenerationResult TwoStoreys() {
  ToolSettings s = ParseSettings(R"({"generator": {"MapWidth": 2, "MapHeight": 1, "seed": 3, "useSeed": true,
      "numberOfStoreys": 2}, "virtualMapGenerator": {"kind": "BSP", "nSplits": 1}})",
                                 "picture.json");
  return RunVirtualGeneration(s);
}

TEST(StoreyPictureTest, StoreysSideBySideNorthUpWithMarkedEntranceAndExit) {
  const VirtualGenerationResult r = TwoStoreys();
  const auto& map = *r.storeys[0];
  ASSERT_EQ(map.Width(), 5);
  ASSERT_EQ(map.Height(), 3);
  const engine::Image image = RenderStoreys(r.storeys, 6);
  // two 5 x 3 grids one cell apart, six pixels per cell, in a frame
  const int m = PictureMargin();
  EXPECT_EQ(image.width, (5 + 1 + 5) * 6 + 2 * m);
  EXPECT_EQ(image.height, 3 * 6 + 2 * m);
  // grid (x, y) is at pixel (m + 6x, m + 6(2 - y)): row 0 of the image is the northern edge
  const auto at = [&](int storeyOrigin, CellLocation l) {
    return image.GetPixel(m + (storeyOrigin + l.x) * 6 + 3, m + (2 - l.y) * 6 + 3);
  };
  const StoreyLayout layout = LayOutStoreys(r.storeys, 6);
  EXPECT_EQ(layout.CellLeft(1, 0), m + 6 * 6);
  EXPECT_EQ(layout.CellTop(0), m + 2 * 6);
  EXPECT_EQ(at(0, map.start), storey_colors::kEntrance);
  EXPECT_EQ(at(0, CellLocation(2, 1)), storey_colors::kDoor);
  EXPECT_EQ(at(0, CellLocation(1, 2)), storey_colors::kRoomWall);
  EXPECT_EQ(at(0, CellLocation(1, 0)), storey_colors::kRoomWall);
  EXPECT_EQ(at(5, CellLocation(0, 0)), storey_colors::kBackground);  // the gap between storeys
  EXPECT_EQ(CellColor(map, CellLocation(3, 1)),
            map.end == CellLocation(3, 1) ? storey_colors::kExit : storey_colors::kRoomFloor);
}

TEST(StoreyPictureTest, AStoreyIsAboutAThousandPixelsWideByDefaultAndEncodesAsPng) {
  const VirtualGenerationResult r = TwoStoreys();
  // 1000 / 5 cells, more than the largest scale asked for by hand
  EXPECT_EQ(PixelsPerCellFor(r.storeys), kLargestScale);
  const std::string png = EncodePng(RenderStoreys(r.storeys, 1));
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_TRUE(EncodePng(engine::Image()).empty());
}

}  // namespace
}  // namespace korvane_tool
