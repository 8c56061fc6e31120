// korvane/batch.h: the metric lists, where filters, sweeps and CSV rows a program gets are the
// tool's, refusals and their words included.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "korvane/batch.h"
#include "korvane/settings.h"

namespace korvane {
namespace {

std::string Refusal(const std::function<void()>& f) {
  try {
    f();
  } catch (const BatchError& e) {
    return e.what();
  }
  return "(accepted)";
}

struct MetricListCase {
  const char* name;
  std::string text;
  std::vector<std::string> chosen;  // empty: refused
  std::string refusal;              // its start
};

class LibraryMetricListTest : public ::testing::TestWithParam<MetricListCase> {};

TEST_P(LibraryMetricListTest, ReadsAsMetricsReadsIt) {
  const MetricListCase& c = GetParam();
  if (c.chosen.empty()) {
    EXPECT_EQ(Refusal([&] { ParseMetricList(c.text); }).rfind(c.refusal, 0), 0u)
        << Refusal([&] { ParseMetricList(c.text); });
    return;
  }
  EXPECT_EQ(ParseMetricList(c.text), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LibraryMetricListTest,
    ::testing::Values(
        MetricListCase{"Trimmed", " rooms, linearity ", {"rooms", "linearity"}, ""},
        MetricListCase{"RepeatsDropped", "rooms,rooms,loops", {"rooms", "loops"}, ""},
        MetricListCase{"OneUnknown", "rooms,roms", {}, "--metrics: unknown metric \"roms\"; known are all, "},
        MetricListCase{"TwoUnknown", "a,b", {}, "--metrics: unknown metrics \"a\", \"b\"; known are all, "},
        MetricListCase{"AllAmongOthers", "all,rooms", {}, "--metrics: unknown metric \"all\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryMetricListTest, AllIsEveryMetricAndChooseMetricsWordsItsRefusalWithoutTheOption) {
  EXPECT_EQ(ParseMetricList("all"), MetricNames());
  EXPECT_EQ(ChooseMetrics({"all"}), MetricNames());
  EXPECT_EQ(ChooseMetrics(SplitMetricList("doors, rooms")), (std::vector<std::string>{"doors", "rooms"}));
  EXPECT_EQ(Refusal([] { ChooseMetrics({"roms"}); }).rfind("unknown metric \"roms\"; known are all, ", 0),
            0u);
}

TEST(LibraryMetricFilterTest, PassesOnADungeonsMetricsAndItsSeed) {
  DungeonMetrics metrics;
  metrics.rooms = 5;
  metrics.linearity = 0.3;
  const MetricFilter filter = MetricFilter::Parse("rooms>=5 and linearity<0.4 and not seed==7");
  EXPECT_EQ(filter.Text(), "rooms>=5 and linearity<0.4 and not seed==7");
  EXPECT_TRUE(filter.Passes(metrics, 6));
  EXPECT_FALSE(filter.Passes(metrics, 7));
  metrics.rooms = 4;
  EXPECT_FALSE(filter.Passes(metrics, 6));
  EXPECT_TRUE(filter.Passes([](const std::string& name) { return name == "rooms" ? 9.0 : 0.0; }));
}

TEST(LibraryMetricFilterTest, RefusesInTheToolsWords) {
  EXPECT_EQ(Refusal([] { MetricFilter::Parse("roms>3"); }),
            "--where: unknown metric \"roms\" at character 1 in \"roms>3\"");
  EXPECT_EQ(Refusal([] { MetricFilter::Parse("(rooms>3"); }),
            "--where: missing \")\" at character 9 in \"(rooms>3\"");
}

TEST(LibrarySweepTest, PointsRunTheFirstSweepOutermostWithWholeAndDecimalValues) {
  const Sweep sweep = Sweep::Parse({"generator.MapWidth=8..12:4", "virtualMapGenerator.share=0..0.5:0.25"});
  EXPECT_EQ(sweep.Keys(), (std::vector<std::string>{"generator.MapWidth", "virtualMapGenerator.share"}));
  ASSERT_EQ(sweep.PointCount(), 6);
  std::vector<std::vector<SweepValue>> values;
  for (std::int64_t i = 0; i < sweep.PointCount(); ++i) values.push_back(sweep.Values(sweep.Point(i)));
  const std::vector<std::vector<SweepValue>> expected{{std::int64_t{8}, 0.0},   {std::int64_t{8}, 0.25},
                                                      {std::int64_t{8}, 0.5},   {std::int64_t{12}, 0.0},
                                                      {std::int64_t{12}, 0.25}, {std::int64_t{12}, 0.5}};
  EXPECT_EQ(values, expected);
  EXPECT_EQ(sweep.CheckedPoints(), (std::vector<std::vector<std::int64_t>>{{0, 0}, {1, 0}, {0, 2}}));
}

TEST(LibrarySweepTest, AppliesItsValuesToSettingsJson) {
  const Sweep sweep = Sweep::Parse({"generator.MapWidth=8..12:4", "virtualMapGenerator.maxRooms=2..3"});
  EXPECT_EQ(sweep.Apply(R"({"generator":{"MapHeight":9}})", "study.json", {1, 1}),
            R"({"generator":{"MapHeight":9,"MapWidth":12},"virtualMapGenerator":{"maxRooms":3}})");
  EXPECT_EQ(sweep.Apply("not json", "study.json", {0, 0}), "not json");
  try {
    sweep.Apply(R"({"generator":4})", "study.json", {0, 0});
    ADD_FAILURE() << "a section that is no object was set";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Source(), "study.json");
    EXPECT_EQ(e.Key(), "generator");
    EXPECT_STREQ(
        e.what(),
        "study.json: key \"generator\": is not a section, so --sweep generator.MapWidth cannot set it");
  }
}

TEST(LibrarySweepTest, RefusesInTheToolsWords) {
  EXPECT_EQ(Refusal([] { Sweep::Parse({"a.b=1..2", "a.b=3..4"}); }), "--sweep: a.b is swept twice");
  EXPECT_EQ(Refusal([] { Sweep::Parse({"a.b=4"}); }),
            "--sweep: expected KEY=A..B or KEY=A..B:STEP, found \"a.b=4\"");
  EXPECT_EQ(Refusal([] {
              Sweep::Parse({"a.b=0..2000000", "a.c=0..2000000"}).PointCount();
            }),
            "--sweep: the sweeps' product of values is larger than 2^40");
  EXPECT_EQ(Sweep::Parse({}).PointCount(), 1);
}

TEST(LibraryBatchCsvTest, RowsAreTheToolsCells) {
  DungeonMetrics metrics;
  metrics.rooms = 3;
  metrics.linearity = 0.5;
  const std::vector<std::string> columns{"rooms", "linearity"};
  EXPECT_EQ(BatchCsvHeader({"a,b", "c"}, columns), "\"a,b\",c,seed,rooms,linearity,error\n");
  EXPECT_EQ(BatchCsvRow({std::int64_t{4}, 0.25}, 7, metrics, columns), "4,0.25,7,3,0.5,\n");
  EXPECT_EQ(BatchCsvErrorRow({}, -2, "bad \"x\", y", columns), "-2,,,\"bad \"\"x\"\", y\"\n");
}

}  // namespace
}  // namespace korvane
