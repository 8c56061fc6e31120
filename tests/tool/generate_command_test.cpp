#include "apps/korvane/generate_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/scratch_folder.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;

class GenerateCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korvane_test::ProcessTemporaryPath(
        "korvane_generate_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // path is returned.
    std::ofstream(p) << text;
    return p;
  }
  // Output is appended to both streams and not cleared here, so a test that runs the command twice
  // must empty out_ in between.
  int Run(GenerateOptions options) { return RunGenerateCommand(options, out_, err_); }
  // Every file of the folder, so a test sees any leftover temporary file too.
  std::size_t FileCount() const {
    // Looks at this folder's direct entries and does not descend; a subfolder would count as one.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Builds the options of one run.
struct Options {
  // Chained calls such as Options(file).Dump("virtual").Out(path) work because each setter returns
  // the object itself.
  explicit Options(fs::path settings) { options.settingsFile = std::move(settings); }
  Options& Dump(std::string stage) {
    options.dump = std::move(stage);
    return *this;
  }
  Options& Out(fs::path p) {
    options.out = std::move(p);
    return *this;
  }
  Options& Png(fs::path p) {
    options.png = std::move(p);
    return *this;
  }
  Options& Ascii() {
    options.ascii = true;
    return *this;
  }
  // Implicit on purpose: a finished chain can be passed straight to Run, which takes a
  // GenerateOptions.
  operator GenerateOptions() const { return options; }
  GenerateOptions options;
};

// Two storeys with a fixed seed. A side of n floor positions takes 2n + 1 cells, with walls
// between and around them, so 4 x 3 becomes the 9 x 7 that the tests expect.
const char* kGood =
    R"({"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 5, "useSeed": true, "numberOfStoreys": 2},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true}})";

// Storey 0 asks for its entrance among room positions but has no rooms, so it gets none; storey 1
// would have to start at storey 0's missing exit.
const char* kFailing =
    R"({"generator": {"MapWidth": 3, "MapHeight": 3, "seed": 1, "useSeed": true, "numberOfStoreys": 2},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "forceStartAndEndInRooms": true}})";

TEST_F(GenerateCommandTest, WithoutAnOutputOptionPrintsOneSummaryLinePerStorey) {
  EXPECT_EQ(Run(Options(Write("s.json", kGood))), kExitSuccess) << err_.str();
  const std::string text = out_.str();
  EXPECT_NE(text.find("storey 0: 4 x 3 floor positions (9 x 7 cells)"), std::string::npos) << text;
  EXPECT_NE(text.find("storey 1: 4 x 3"), std::string::npos) << text;
  EXPECT_NE(text.find("1 room"), std::string::npos) << text;
  // The newline pins the end of the number, so "seed 50" would not match.
  EXPECT_NE(text.find("seed 5\n"), std::string::npos) << text;
  // One line per storey and nothing more, neither a heading nor a closing line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST_F(GenerateCommandTest, TheVirtualDumpGoesToTheOutFileAndMatchesStandardOutput) {
  const fs::path settings = Write("s.json", kGood);
  ASSERT_EQ(Run(Options(settings).Dump("virtual")), kExitSuccess) << err_.str();
  const std::string printed = out_.str();
  // Emptied so that the check after the second run shows that nothing is printed when an output
  // file is given.
  out_.str("");
  ASSERT_EQ(Run(Options(settings).Dump("virtual").Out(dir_ / "dump.json")), kExitSuccess);
  EXPECT_EQ(out_.str(), "");
  std::ifstream in(dir_ / "dump.json");
  const nlohmann::json written = nlohmann::json::parse(in);
  // Parsed values are compared, so a difference in whitespace between the file and the printed
  // text would not matter.
  EXPECT_EQ(written, nlohmann::json::parse(printed));
  EXPECT_EQ(written["format"], "korvane-dump/1");
  EXPECT_EQ(written["stage"], "virtual");
  EXPECT_EQ(written["seed"], 5);
  EXPECT_EQ(written["storeys"].size(), 2u);
  EXPECT_EQ(FileCount(), 2u);  // the settings and the dump, no temporary file
}

TEST_F(GenerateCommandTest, AsciiDrawsEveryStoreyNorthUpWithTheEntranceTheExitAndALegend) {
  const fs::path settings = Write("s.json", kGood);
  // The dump of the same seed supplies the entrance and exit positions that the drawing is checked
  // against.
  ASSERT_EQ(Run(Options(settings).Dump("virtual")), kExitSuccess);
  const auto dump = nlohmann::json::parse(out_.str());
  out_.str("");
  ASSERT_EQ(Run(Options(settings).Ascii()), kExitSuccess);
  std::istringstream text(out_.str());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // Per storey a title, seven grid rows and a blank line; then the legend.
  ASSERT_EQ(lines.size(), 19u) << out_.str();
  EXPECT_EQ(lines[18].rfind("legend: S entrance, E exit", 0), 0u) << lines[18];
  for (int storey = 0; storey < 2; ++storey) {
    // A storey takes 9 lines: title, seven rows, blank. Storey 1 starts at index 9, and the legend
    // follows at 18.
    const std::size_t title = storey * 9;
    EXPECT_EQ(lines[title], "storey " + std::to_string(storey) + " (9 x 7 cells, north up)");
    const auto& start = dump["storeys"][storey]["start"];
    const auto& end = dump["storeys"][storey]["end"];
    // The top line is the northmost row (y = 6): row r shows y = 6 - r.
    const auto at = [&](const nlohmann::json& l) {
      // With y = 6 this is the line right after the title, and with y = 1 it is the sixth line
      // after it.
      const std::string& row = lines[title + 1 + (6 - l[1].get<int>())];
      const std::size_t x = l[0].get<std::size_t>();
      // A position beyond the end of a row reads as a blank, which keeps the lookup in range if a
      // row is shorter than the grid.
      return x < row.size() ? row[x] : ' ';
    };
    EXPECT_EQ(at(start), 'S');
    EXPECT_EQ(at(end), 'E');
    // Counts S over the seven grid rows, leaving out the title, so a second entrance drawn
    // elsewhere fails the test.
    std::size_t marks = 0;
    for (std::size_t r = 1; r <= 7; ++r)
      marks += std::count(lines[title + r].begin(), lines[title + r].end(), 'S');
    EXPECT_EQ(marks, 1u);
  }
}

TEST_F(GenerateCommandTest, PngWritesAPictureFileAndNoSummary) {
  ASSERT_EQ(Run(Options(Write("s.json", kGood)).Png(dir_ / "map.png")), kExitSuccess);
  EXPECT_EQ(out_.str(), "");
  std::ifstream in(dir_ / "map.png", std::ios::binary);
  // Filled with zero bytes first, so a file shorter than the eight-byte PNG signature cannot match
  // it.
  std::string head(8, '\0');
  in.read(head.data(), 8);
  EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(GenerateCommandTest, ARefusedSettingsFileExitsWithTwoAndWritesNothing) {
  const fs::path settings = Write("bad.json", R"({"generator": {"MapWidth": 5000}})");
  // Both a dump and a picture are requested, so the final count of one file, the settings, covers
  // both outputs.
  EXPECT_EQ(Run(Options(settings).Dump("virtual").Out(dir_ / "dump.json").Png(dir_ / "m.png")),
            kExitBadSettings);
  EXPECT_NE(err_.str().find("bad.json"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("generator.MapWidth"), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(GenerateCommandTest, AFileWithoutAVirtualMapGeneratorIsRefusedWithTwo) {
  // The generator section is present but empty; the message must name the section that is absent.
  EXPECT_EQ(Run(Options(Write("s.json", R"({"generator": {}})")).Dump("virtual")), kExitBadSettings);
  EXPECT_NE(err_.str().find("virtualMapGenerator"), std::string::npos) << err_.str();
}

TEST_F(GenerateCommandTest, AFailedGenerationExitsWithThreeTheMessageAndNoPartialDump) {
  const fs::path settings = Write("s.json", kFailing);
  // An older dump is put in place first. Storey 0 succeeds before storey 1 fails, so writing the
  // output early would overwrite this text.
  const fs::path dump = Write("dump.json", "previous dump");
  EXPECT_EQ(Run(Options(settings).Dump("virtual").Out(dump).Png(dir_ / "m.png")), kExitGenerationFailed);
  EXPECT_NE(err_.str().find("Cannot generate storey 1"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("Cannot find a suitable entrance!"), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str(), "");
  std::ifstream in(dump);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "previous dump");
  // The settings and the old dump: no picture and no temporary file were added.
  EXPECT_EQ(FileCount(), 2u);
}

TEST_F(GenerateCommandTest, AnUnwritableOutFileExitsWithOne) {
  // The folder "missing" is never created, so valid settings generate a map that cannot be stored.
  EXPECT_EQ(Run(Options(Write("s.json", kGood)).Dump("virtual").Out(dir_ / "missing" / "d.json")),
            kExitOutputFailed);
  EXPECT_NE(err_.str().find("d.json"), std::string::npos);
}

}  // namespace
}  // namespace korvane_tool
