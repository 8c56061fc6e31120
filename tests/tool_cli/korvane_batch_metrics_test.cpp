// korvane batch as a study uses it: chosen metrics, CSV rows, --where keeping exactly the seeds
// whose metrics pass, --sweep expanding to the product of its values times the seeds, and the
// options' refusals naming what is wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/tool_cli/korvane_run_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSettings = R"({"generator": {"MapWidth": 14, "MapHeight": 10},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true, "minRooms": 1,
    "maxRooms": 5, "maxRoomWidth": 3, "maxRoomHeight": 3, "sparsenessModifier": 30, "openDeadEndModifier": 20}})";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> out;
  for (const std::string& line : Lines(text)) out.push_back(Json::parse(line));
  return out;
}

class KorvaneBatchMetricsTest : public korvane_cli_test::KorvaneRunFixture {
 protected:
  void SetUp() override {
    KorvaneRunFixture::SetUp();
    Write("s.json", kSettings);
  }
  std::string Ok(const std::string& args) {
    const korvane_cli_test::Result r = Korvane(args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
    return r.out;
  }
};

TEST_F(KorvaneBatchMetricsTest, WhereKeepsExactlyTheSeedsWhoseMetricsPass) {
  const std::vector<Json> all = JsonLines(Ok("batch s.json --seeds 1..60 --metrics all"));
  ASSERT_EQ(all.size(), 60u);
  std::vector<Json> expected;
  for (const Json& j : all) {
    const double rooms = j.at("rooms").get<double>(), linearity = j.at("linearity").get<double>();
    const double loops = j.at("loops").get<double>();
    if ((rooms >= 3 && linearity < 0.5) || not(loops > 2)) {
      Json kept;
      kept["seed"] = j.at("seed");
      kept["rooms"] = j.at("rooms");
      kept["linearity"] = j.at("linearity");
      expected.push_back(kept);
    }
  }
  // A filter that keeps some seeds and drops others, so both ways are tested.
  ASSERT_GT(expected.size(), 0u);
  ASSERT_LT(expected.size(), all.size());
  const std::string filter =
      "--where '(rooms>=3 and linearity < 0.5) or not loops>2' --metrics rooms,linearity";
  const std::string one = Ok("batch s.json --seeds 1..60 " + filter);
  EXPECT_EQ(JsonLines(one), expected);
  EXPECT_EQ(Ok("batch s.json --seeds 1..60 --jobs 4 " + filter), one);
}

TEST_F(KorvaneBatchMetricsTest, WhereMayNameTheSeedAndFiltersOnMetricsNotPrinted) {
  const std::vector<Json> lines =
      JsonLines(Ok("batch s.json --seeds 1..9 --where 'seed != 4 and seed <= 6 and floors > 0'"));
  std::vector<int> seeds;
  for (const Json& j : lines) seeds.push_back(j.at("seed").get<int>());
  EXPECT_EQ(seeds, (std::vector<int>{1, 2, 3, 5, 6}));
  // The default columns, whatever the filter reads.
  EXPECT_EQ(lines.at(0).size(), 6u);
}

TEST_F(KorvaneBatchMetricsTest, CsvHasAHeaderAndTheJsonLinesValues) {
  const std::vector<Json> json = JsonLines(Ok("batch s.json --seeds 5..8 --metrics all"));
  const std::vector<std::string> csv =
      Lines(Ok("batch s.json --seeds 5..8 --metrics all --format csv --jobs 3"));
  ASSERT_EQ(csv.size(), 5u);
  EXPECT_EQ(csv[0],
            "seed,storeys,floors,rooms,longestWalk,deadEnds,roomAreaShare,corridorShare,entranceToExitWalk,"
            "linearity,junctions,loops,doors,storeysJoined,error");
  for (std::size_t i = 0; i < json.size(); ++i) {
    std::string row;
    for (const auto& [key, value] : json[i].items()) row += value.dump() + ",";
    EXPECT_EQ(csv[i + 1], row) << "the error cell is empty";
  }
  EXPECT_EQ(Lines(Ok("batch s.json --seeds 5..5 --format csv"))[0],
            "seed,storeys,floors,rooms,longestWalk,deadEnds,error");
}

TEST_F(KorvaneBatchMetricsTest, AFailedSeedIsACsvRowWithItsError) {
  Write(
      "big.json",
      R"({"generator": {"MapWidth": 1024, "MapHeight": 1024}, "virtualMapGenerator": {"kind": "Digging"}})");
  const korvane_cli_test::Result r =
      Korvane("batch big.json --seeds 1..2 --format csv --jobs 2 --max-seconds 0.2 --where 'rooms > 100'");
  EXPECT_EQ(r.status, 3);
  const std::vector<std::string> rows = Lines(r.out);
  ASSERT_EQ(rows.size(), 3u) << "failed seeds pass any filter";
  EXPECT_EQ(rows[1].rfind("1,,,,,,", 0), 0u) << rows[1];
  EXPECT_NE(rows[1].find("--max-seconds"), std::string::npos) << rows[1];
}

TEST_F(KorvaneBatchMetricsTest, SweepRunsTheProductOfItsValuesTimesTheSeeds) {
  const std::vector<Json> lines =
      JsonLines(Ok("batch s.json --seeds 3..4 --sweep generator.MapWidth=10..14:2 --sweep "
                   "virtualMapGenerator.maxRooms=2..3 "
                   "--metrics floors,rooms --jobs 4"));
  ASSERT_EQ(lines.size(), 3u * 2u * 2u);
  std::size_t i = 0;
  for (int width : {10, 12, 14}) {
    for (int rooms : {2, 3}) {
      Write("point.json", R"({"generator": {"MapWidth": )" + std::to_string(width) + R"(, "MapHeight": 10},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true, "minRooms": 1,
    "maxRooms": )" + std::to_string(rooms) +
                              R"(, "maxRoomWidth": 3, "maxRoomHeight": 3, "sparsenessModifier": 30,
    "openDeadEndModifier": 20}})");
      const std::vector<Json> alone = JsonLines(Ok("batch point.json --seeds 3..4 --metrics floors,rooms"));
      for (const Json& expected : alone) {
        const Json& line = lines.at(i++);
        // The swept values come first, in the order of the sweeps.
        ASSERT_EQ(line.begin().key(), "generator.MapWidth");
        EXPECT_EQ(line.at("generator.MapWidth"), width);
        EXPECT_EQ(line.at("virtualMapGenerator.maxRooms"), rooms);
        EXPECT_EQ(line.at("seed"), expected.at("seed"));
        EXPECT_EQ(line.at("floors"), expected.at("floors"));
        EXPECT_EQ(line.at("rooms"), expected.at("rooms"));
      }
    }
  }
}

TEST_F(KorvaneBatchMetricsTest, SweptSeedsWriteTheirFilesByPoint) {
  Ok("batch s.json --seeds 1..2 --sweep generator.MapWidth=8..9 --out o --png --jobs 2");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir_ / "o"))
    files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files,
            (std::vector<std::string>{"seed-1-0.png", "seed-1-1.png", "seed-2-0.png", "seed-2-1.png"}));
  // Point 1 is the wider map, so its picture is another.
  EXPECT_NE(korvane_cli_test::Read(dir_ / "o" / "seed-1-0.png"),
            korvane_cli_test::Read(dir_ / "o" / "seed-1-1.png"));
}

TEST_F(KorvaneBatchMetricsTest, SweepOfDecimalsNamesEachValue) {
  const std::vector<std::string> rows =
      Lines(Ok("batch s.json --seeds 1..1 --sweep virtualMapGenerator.sparsenessModifier=10..30:10 --format "
               "csv --metrics rooms"));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "virtualMapGenerator.sparsenessModifier,seed,rooms,error");
  EXPECT_EQ(rows[1].rfind("10,1,", 0), 0u);
  EXPECT_EQ(rows[3].rfind("30,1,", 0), 0u);
  const std::vector<Json> decimal = JsonLines(
      Ok("batch s.json --seeds 1..1 --sweep virtualMapGenerator.minimumDistanceBetweenStartAndEnd=0..50:25.0 "
         "--metrics rooms"));
  ASSERT_EQ(decimal.size(), 3u);
  EXPECT_TRUE(decimal[1].at("virtualMapGenerator.minimumDistanceBetweenStartAndEnd").is_number_float());
  EXPECT_EQ(decimal[2].at("virtualMapGenerator.minimumDistanceBetweenStartAndEnd"), 50.0);
}

struct RefusalCase {
  const char* name;
  const char* args;
  int status;
  const char* says;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class KorvaneBatchRefusalTest : public korvane_cli_test::KorvaneRunFixture,
                                public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(KorvaneBatchRefusalTest, NamesWhatIsWrongBeforeAnySeedRuns) {
  Write("s.json", kSettings);
  const korvane_cli_test::Result r = Korvane(std::string("batch s.json --seeds 1..3 ") + GetParam().args);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, KorvaneBatchRefusalTest,
    ::testing::Values(
        RefusalCase{"UnknownNameInWhere", "--where 'rooms > 2 and twisty < 3'", 2,
                    "unknown metric \"twisty\""},
        RefusalCase{"UnclosedParenthesis", "--where '(rooms > 2'", 2, "missing \")\""},
        RefusalCase{"DanglingComparison", "--where 'rooms >'", 2, "expected a metric or a number"},
        RefusalCase{"StrayCharacter", "--where 'rooms > 2; ls'", 2, "unexpected \";\""},
        RefusalCase{"UnknownMetric", "--metrics rooms,curliness", 2, "unknown metric \"curliness\""},
        RefusalCase{"SweepWithoutRange", "--sweep generator.MapWidth=10", 2, "expected KEY=A..B"},
        RefusalCase{"SweepBackwards", "--sweep generator.MapWidth=20..10", 2, "A must not be greater than B"},
        RefusalCase{"SweepZeroStep", "--sweep generator.MapWidth=10..20:0", 2, "STEP must be greater than 0"},
        RefusalCase{"SweptTwice", "--sweep generator.MapWidth=8..9 --sweep generator.MapWidth=10..11", 2,
                    "swept twice"},
        RefusalCase{"SweepOfAnUnknownKey", "--sweep generator.Breadth=1..2", 2, "\"generator.Breadth\""},
        RefusalCase{"SweepToARefusedValue", "--sweep generator.MapWidth=10..100000:99990", 2, "MapWidth"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
