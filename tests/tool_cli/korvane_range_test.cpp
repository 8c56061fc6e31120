// korvane range: the expressive-range picture of a batch's CSV is drawn (its size, a heat map
// of several colours, axis names and ticks in ink) and a CSV it cannot use is refused by name.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/gltf/png_decoder.h"
#include "tests/tool_cli/korvane_run_fixture.h"

namespace {

using korvane_cli_test::Read;

class KorvaneRangeTest : public korvane_cli_test::KorvaneRunFixture {
 protected:
  void SetUp() override {
    KorvaneRunFixture::SetUp();
    Write("s.json", R"({"generator": {"MapWidth": 14, "MapHeight": 10},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true, "minRooms": 1,
    "maxRooms": 5, "maxRoomWidth": 3, "maxRoomHeight": 3, "sparsenessModifier": 30, "openDeadEndModifier": 20}})");
    const korvane_cli_test::Result batch =
        Korvane("batch s.json --seeds 1..120 --metrics all --format csv --jobs 4");
    ASSERT_EQ(batch.status, 0) << batch.err;
    Write("b.csv", batch.out);
  }

  engine::Image Drawn(const std::string& args) {
    const korvane_cli_test::Result r = Korvane("range b.csv " + args + " --png p.png");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("drew 120 seeds"), std::string::npos) << r.out;
    std::string why;
    const auto image = engine::DecodePngImage(Read(dir_ / "p.png"), &why);
    EXPECT_TRUE(image) << why;
    return image ? *image : engine::Image();
  }

  // Pixels darker than the paper and the empty bins within a rectangle: drawn ink.
  static int Ink(const engine::Image& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += image.GetPixel(x, y).r < 128;
    return n;
  }
};

TEST_F(KorvaneRangeTest, DrawsAHeatMapWithAxesLabelsAndAScale) {
  const engine::Image image = Drawn("--x junctions --y linearity");
  ASSERT_EQ(image.width, 900);
  ASSERT_EQ(image.height, 700);
  // The plot area (110..740 x 60..610) holds bins of several heat colours, not one flat fill.
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 62; y < 608; y += 3)
    for (int x = 112; x < 738; x += 3) {
      const engine::Color32 c = image.GetPixel(x, y);
      colours.insert({c.r, c.g, c.b});
    }
  EXPECT_GE(colours.size(), 4u);
  EXPECT_GT(Ink(image, 300, 0, 600, 50), 50) << "title";
  EXPECT_GT(Ink(image, 300, 640, 560, 700), 50) << "x axis name";
  EXPECT_GT(Ink(image, 0, 200, 50, 480), 50) << "y axis name";
  EXPECT_GT(Ink(image, 100, 615, 760, 640), 30) << "x ticks";
  EXPECT_GT(Ink(image, 40, 50, 108, 620), 30) << "y ticks";
  // The colour scale runs from dark to bright.
  EXPECT_LT(image.GetPixel(790, 605).g, image.GetPixel(790, 65).g);
  // The axis name is the metric's: another metric draws another name.
  const engine::Image other = Drawn("--x loops --y linearity");
  int differ = 0;
  for (int y = 640; y < 700; ++y)
    for (int x = 300; x < 560; ++x) differ += image.GetPixel(x, y) != other.GetPixel(x, y);
  EXPECT_GT(differ, 20);
}

TEST_F(KorvaneRangeTest, AnEndlessFileIsRefusedNotReadForEver) {
  std::filesystem::create_symlink("/dev/zero", dir_ / "zero.csv");
  const korvane_cli_test::Result r = Korvane("range zero.csv --x rooms --y loops --png p.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("zero.csv: line 1 is longer than 1048576 bytes"), std::string::npos) << r.err;
  Write("long.csv", "seed,rooms,loops,error\n1,2,3,\n" + std::string(2 << 20, '7') + "\n");
  const korvane_cli_test::Result longRow = Korvane("range long.csv --x rooms --y loops --png p.png");
  EXPECT_EQ(longRow.status, 2);
  EXPECT_NE(longRow.err.find("line 3 is longer"), std::string::npos) << longRow.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "p.png"));
}

struct RangeRefusal {
  const char* name;
  const char* csv;
  const char* args;
  const char* says;
};

void PrintTo(const RangeRefusal& c, std::ostream* os) { *os << c.name; }

class KorvaneRangeRefusalTest : public korvane_cli_test::KorvaneRunFixture,
                                public ::testing::WithParamInterface<RangeRefusal> {};

TEST_P(KorvaneRangeRefusalTest, NamesWhatItCannotUse) {
  if (*GetParam().csv) Write("c.csv", GetParam().csv);
  const korvane_cli_test::Result r = Korvane(std::string("range c.csv ") + GetParam().args + " --png p.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "p.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Csv, KorvaneRangeRefusalTest,
    ::testing::Values(RangeRefusal{"Missing", "", "--x rooms --y loops", "cannot be opened"},
                      RangeRefusal{"NoSuchColumn", "seed,rooms,error\n1,2,\n", "--x rooms --y loops",
                                   "no column \"loops\"; its columns are seed, rooms, error"},
                      RangeRefusal{"OnlyFailedSeeds", "seed,rooms,loops,error\n1,,,\"stopped, late\"\n",
                                   "--x rooms --y loops", "no row with values"},
                      RangeRefusal{"NotANumber", "seed,rooms,loops,error\n1,2,x3,\n", "--x rooms --y loops",
                                   "line 2: column \"loops\" holds \"x3\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
