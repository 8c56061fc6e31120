#include "apps/korvane/picture_legend.h"

#include <gtest/gtest.h>

#include "apps/korvane/progress_bar.h"
#include "apps/korvane/storey_picture.h"

namespace korvane_tool {
namespace {

bool Same(engine::Color32 a, engine::Color32 b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Counts from fromRow down to the bottom edge; passing the original picture's height therefore
// leaves the picture out and counts the strip alone.
int CountOf(const engine::Image& image, engine::Color32 color, int fromRow) {
  int count = 0;
  for (int y = fromRow; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) count += Same(image.GetPixel(x, y), color) ? 1 : 0;
  return count;
}

TEST(PictureLegendTest, TheStripBelowShowsEverySwatchAndKeepsThePicture) {
  const engine::Color32 red{200, 10, 10, 255};
  engine::Image picture(40, 20, red);
  const std::vector<LegendEntry> entries = {{{10, 200, 10, 255}, "entrance"},
                                            {{10, 10, 200, 255}, "room wall"}};
  const engine::Image result = WithLegendStrip(picture, entries);
  EXPECT_GT(result.height, picture.height);
  // Two entries of about 100 pixels each do not fit in 40 columns: the strip is widened.
  EXPECT_GE(result.width, 100);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) ASSERT_TRUE(Same(result.GetPixel(x, y), red));
  for (const LegendEntry& entry : entries)
    EXPECT_EQ(CountOf(result, entry.color, picture.height), 256);  // 16 x 16
  // The names are drawn in the light text colour over the dark strip.
  int light = 0;
  for (int y = picture.height; y < result.height; ++y)
    for (int x = 0; x < result.width; ++x) light += result.GetPixel(x, y).r > 150 ? 1 : 0;
  EXPECT_GT(light, 100);
}

TEST(PictureLegendTest, TheStoreyLegendNamesEveryColourOfThePicture) {
  const std::vector<LegendEntry> legend = StoreyLegend();
  for (const engine::Color32 c : {storey_colors::kEntrance, storey_colors::kExit, storey_colors::kDoor,
                                  storey_colors::kRoomFloor, storey_colors::kCorridorWall}) {
    bool found = false;
    for (const LegendEntry& e : legend) found = found || Same(e.color, c);
    EXPECT_TRUE(found);
  }
}

TEST(ProgressBarTest, TheLineShowsTheBarThePercentTheStageAndTheTime) {
  // Half of the 24 bar positions gives 12 marks. 1.25 is exact in binary, so one decimal is a tie,
  // expected here as 1.2. The percent is padded to three characters, which keeps the line's
  // columns in place up to 100%.
  EXPECT_EQ(ProgressBar::Line("generating storeys", 0.5, 1.25),
            "korvane: [############............]  50%  generating storeys  1.2 s");
  EXPECT_EQ(ProgressBar::Line("writing", 1.0, 0), "korvane: [########################] 100%  writing  0.0 s");
}

}  // namespace
}  // namespace korvane_tool
