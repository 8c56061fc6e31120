// The golden interpreted and built dumps under tests/data/golden_stages: NAME.settings.json must
// produce NAME.interpreted.json and NAME.built.json (compared as parsed JSON). They were worked
// out by hand from the interpretation and building rules on top of a virtual storey that is
// itself a hand-checked golden; they are not program output.
//
// standard_ceilings_2x2: the 2 x 2 backtracker storey of seed 7 (a U through (1,1), (1,3),
// (3,3), (3,1)), 3D, one storey, only corridor ceilings on. Floors get a ceiling instance; walls
// bordering a floor face East when the position north of them is a column position, else North;
// open passages stay; column positions are dropped where two walls meet in a North-East,
// East-South or South-West pair ((0,0), (0,4), (4,4)) and become corridor columns elsewhere. No
// orientation is random, so every variation pick has one record and the draws do not matter.
// Pieces sit at (x, 0, y) (grid step 2 world units for two cells), ceilings 2.5 up turned over.
//
// standard_perimeter_2x2: the same storey, flat, with usePerimeter and drawWallCorners. Every
// outer passage is a PerimeterWall facing into the map (East on x = 0, West on x = 4, North on
// y = 0, South on y = 4, turned 0, 180, 270 and 90 degrees) and every outer column position a
// PerimeterColumn, even where the column itself would be dropped; the inner column (2, 2) keeps
// its corridor column for the wall south of it.
//
// standard_perimeter_weighted_2x2: as above with two corridor floor records, weights 1 and 3.
// Every built piece draws once, so the floors (build indices 6, 7, 14 and 15) take the outputs
// 3 + index of the seed-7 twister (the virtual stage made 3 draws): Next(1, 4) = 2, 3, 1, 2,
// which pick the second, second, first and second record.
//
// standard_three_storeys_ladders_1x2: three 1 x 2 storeys, 3D and multi-storey, corridor
// ceilings on. Every storey starts and ends at (1, 1). Storey 0's end is a floor with a Ladder
// and no ceiling; on storeys 1 and 2 the start rule comes first, so (1, 1) is the arrival
// opening (no floor, the ceiling kept) and no ladder leaves storey 1 although its end is there.
// There are no rooms, so no stairway. Storey n stands 3.5 n up (wall height 2.5 plus the gap 1).
//
// standard_directional_3x3: the 3 x 3 backtracker storey of seed 1 (draws 3, 99, 72, 1: digging
// starts at (3,1), runs North twice, turns West, then South to (1,1), backs up and runs East and
// South to (5,1); the first step leaves (3,2) open without a connection; the entrance draw 0
// picks (1,1), and since (3,1) is unreachable the longest walk is 10000, so the exit is (1,1)
// too). 3D, directional floors and corridor ceilings. Floors: the three bottom dead ends are U
// facing West, the middle row I facing East, (1,5) an East+South L facing North, (3,5) a T closed
// to the North facing West, (5,5) a South+West L facing East; each ceiling takes its floor's
// orientation ((180, yaw, 0)). Columns by the built walls attached: T facing East at (2,0) and
// (4,0), L facing South at (6,0) (the West+North pair is found last), I facing East on the side
// edges and the inner row y = 2, U facing East at (2,4) and (4,4), I facing South at (2,6) and
// (4,6); (0,0) and (0,6) are dropped (North-East and East-South wall pairs).
//
// standard_random_orientations_rocks_3x3: the same storey with sparsenessModifier 12 (one removal:
// the first dead end (1,1) is walled off and becomes rock, no draw), so the entrance draw picks
// (1,3) and the exit is (1,3) as well. drawRocks, randomOrientations and corridor ceilings, no
// directional floors. Every position whose first piece is still unoriented after conversion,
// built or not (dropped columns, walls turned to open passages, open passages, the rock, floors,
// kept columns), takes Next(0, 4) in visiting order: the 34 draws after the 5 of the virtual stage
// (0, 1, 4, 0, 1, 0, 1, 0, 1, 1, 3, ...), 4 leaving it unoriented. Ceilings are added before the
// draw and keep no orientation; the passages around the rock border no floor and are not built.
//
// standard_stairway_in_rooms_3x2: two 3 x 2 backtracker storeys of seed 1, each with the default
// 2 x 2 room at (1,1) and one corridor door at (4,1) facing East; both storeys start and end at
// (1,1) (the full draw table and digging steps are in the .derivation.md beside the files). 3D,
// multi-storey, drawDoors, directional floors and both ceilings. The room floors are corners, (5,1)
// an L facing South and (5,3) a U facing East; both column positions beside the door are passage
// columns. The stairway search skips (1,1) (start and end), finds (1,3) North outside the map and
// takes (1,3) East to (3,3): storey 0 gets Ladder2 facing East at (1,3) and loses the ceilings of
// both positions; storey 1 loses their floors and keeps their ceilings. Storey 0's end (1,1) has
// the Ladder (West, the corner's orientation) and no ceiling; storey 1's start (1,1) keeps only the
// room ceiling, made before its floor is refined, so it has no orientation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/korvane/generate_command.h"
#include "tests/support/scratch_folder.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;

// golden_stages holds the Standard interpreter with the Meshes3D renderer; golden_kinds the other
// interpreter and renderer kinds, each case with its derivation in NAME.derivation.md.
const fs::path kGoldenDirs[] = {fs::path(KORVANE_TEST_DATA_DIR) / "golden_stages",
                                fs::path(KORVANE_TEST_DATA_DIR) / "golden_kinds"};

struct GoldenCase {
  fs::path dir;
  std::string name;
  std::string stage;
};

std::vector<GoldenCase> GoldenCases(const fs::path& dir) {
  std::vector<GoldenCase> cases;
  const std::string suffix = ".settings.json";
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string file = entry.path().filename().string();
    if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
    const std::string name = file.substr(0, file.size() - suffix.size());
    for (const char* stage : {"interpreted", "built"})
      if (fs::exists(dir / (name + "." + stage + ".json"))) cases.push_back({dir, name, stage});
  }
  std::sort(cases.begin(), cases.end(),
            [](const GoldenCase& a, const GoldenCase& b) { return a.name + a.stage < b.name + b.stage; });
  return cases;
}

std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> cases;
  for (const fs::path& dir : kGoldenDirs) {
    const std::vector<GoldenCase> found = GoldenCases(dir);
    cases.insert(cases.end(), found.begin(), found.end());
  }
  return cases;
}

// Equal JSON, except that two numbers where one is not an integer may differ by single-precision
// rounding: a marker placed by world position under a turned map root comes back through the
// root's rotation, so a worked-out 4 may be stored as 3.9999995 and a 0 as -4.8e-7.
bool SameUpToFloatRounding(const nlohmann::json& expected, const nlohmann::json& actual) {
  if (expected.is_number() && actual.is_number()) {
    if (expected.is_number_integer() && actual.is_number_integer()) return expected == actual;
    const double e = expected.get<double>();
    const double a = actual.get<double>();
    return std::abs(e - a) <= 1e-5 * std::max(1.0, std::abs(e));
  }
  if (expected.type() != actual.type() || expected.size() != actual.size()) return false;
  if (expected.is_array()) {
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (!SameUpToFloatRounding(expected[i], actual[i])) return false;
    return true;
  }
  if (expected.is_object()) {
    for (const auto& [key, value] : expected.items())
      if (!actual.contains(key) || !SameUpToFloatRounding(value, actual[key])) return false;
    return true;
  }
  return expected == actual;
}

TEST(GoldenStageDumpCompareTest, OnlyFloatRoundingIsForgiven) {
  const auto j = [](const char* text) { return nlohmann::json::parse(text); };
  EXPECT_TRUE(
      SameUpToFloatRounding(j(R"({"p": [12.0, 0.0, 4.0]})"), j(R"({"p": [12.0, -4.8e-7, 3.9999995]})")));
  EXPECT_FALSE(SameUpToFloatRounding(j(R"({"p": [12.0, 0.0, 4.0]})"), j(R"({"p": [12.0, 0.01, 4.0]})")));
  EXPECT_FALSE(SameUpToFloatRounding(j(R"({"zone": 0})"), j(R"({"zone": 1})")));
  EXPECT_FALSE(SameUpToFloatRounding(j(R"({"a": 1, "b": 2})"), j(R"({"a": 1, "c": 2})")));
  EXPECT_FALSE(SameUpToFloatRounding(j(R"(["CorridorFloor"])"), j(R"(["RoomFloor"])")));
}

class GoldenStageDumpTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenStageDumpTest, ProducesTheWorkedOutDump) {
  const GoldenCase& c = GetParam();
  std::ifstream expectedFile(c.dir / (c.name + "." + c.stage + ".json"));
  const nlohmann::json expected = nlohmann::json::parse(expectedFile);

  const fs::path out =
      korvane_test::ProcessTemporaryPath("korvane_golden_stage_" + c.name + "_" + c.stage, ".json");
  GenerateOptions options;
  options.settingsFile = c.dir / (c.name + ".settings.json");
  options.dump = c.stage;
  options.out = out;
  std::ostringstream stdoutText, stderrText;
  ASSERT_EQ(RunGenerateCommand(options, stdoutText, stderrText), kExitSuccess) << stderrText.str();
  std::ifstream actualFile(out);
  const nlohmann::json actual = nlohmann::json::parse(actualFile);
  fs::remove(out);
  EXPECT_TRUE(SameUpToFloatRounding(expected, actual)) << "difference (RFC 6902):\n"
                                                       << nlohmann::json::diff(expected, actual).dump(1);
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenStageDumpTest, ::testing::ValuesIn(GoldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           return info.param.name + "_" + info.param.stage;
                         });

TEST(GoldenStageDumpSetTest, TheGoldenStageDumpsAreFound) {
  EXPECT_GE(GoldenCases(kGoldenDirs[0]).size(), 2u);
  // Every interpreter and renderer kind beyond Standard and Meshes3D, interpreted and built.
  for (const char* kind : {"tilemap_", "section_", "_sprites2d_", "_sprites3d_", "_templates2d_",
                           "_sections_", "_oriented_sections_"}) {
    int found = 0;
    for (const GoldenCase& c : GoldenCases(kGoldenDirs[1])) found += c.name.find(kind) != std::string::npos;
    EXPECT_GE(found, 2) << kind;
  }
}

}  // namespace
}  // namespace korvane_tool
