// The library's writers against the korvane tool: for every golden settings file, each stage's
// dump, the text picture and the glTF of both forms from the public API are the tool's very
// bytes, so the library, the tool and the golden dumps are one pipeline.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "apps/korvane/export_command.h"
#include "apps/korvane/generate_command.h"
#include "korvane/korvane.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// One test parameter: a golden settings file paired with the stage whose dump is compared. One
// settings file can give up to three of these.
struct Case {
  fs::path settings;
  std::string stage;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing parameter.
void PrintTo(const Case& c, std::ostream* os) { *os << c.settings.filename() << " " << c.stage; }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const char* dir : {"golden", "golden_stages", "golden_kinds"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(KORVANE_TEST_DATA_DIR) / dir)) {
      const std::string file = entry.path().filename().string();
      if (!file.ends_with(".settings.json")) continue;
      // 14 is the length of ".settings.json", so "golden/x.settings.json" becomes "golden/x", to
      // which the stage names are added below.
      const std::string base = entry.path().string().substr(0, entry.path().string().size() - 14);
      for (const char* stage : {"virtual", "interpreted", "built"}) {
        // Each settings file gets a virtual case. The later stages are added only where a golden
        // dump such as "x.built.json" lies beside it.
        const bool later = std::string(stage) != "virtual";
        if (later && !fs::exists(base + "." + stage + ".json")) continue;
        cases.push_back({entry.path(), stage});
      }
    }
  }
  // directory_iterator gives entries in no specified order, so sorting is what makes the case
  // order repeatable.
  std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) {
    return a.settings.string() + a.stage < b.settings.string() + b.stage;
  });
  return cases;
}

// Runs the tool's generate command in process and returns what it wrote to out. A stage name in
// dump asks for that stage's dump, and nullopt asks for the text picture.
std::string ToolOutput(const fs::path& settings, std::optional<std::string> dump) {
  korvane_tool::GenerateOptions options;
  options.settingsFile = settings;
  options.dump = std::move(dump);
  // Reads options.dump, not the parameter, which has been moved from by now.
  options.ascii = !options.dump;
  std::ostringstream out, err;
  EXPECT_EQ(korvane_tool::RunGenerateCommand(options, out, err), korvane_tool::kExitSuccess) << err.str();
  return out.str();
}

class LibraryDumpTest : public ::testing::TestWithParam<Case> {};

TEST_P(LibraryDumpTest, IsTheToolsDump) {
  const Case& c = GetParam();
  const Settings settings = Settings::FromFile(c.settings);
  const Dungeon generated = Generate(settings);
  std::string dump;
  if (c.stage == "virtual")
    dump = DumpJson(generated);
  else if (c.stage == "interpreted")
    dump = DumpJson(Interpret(generated));
  else
    dump = BuiltDumpJson(generated);
  EXPECT_EQ(dump, ToolOutput(c.settings, c.stage));
  if (c.stage == "virtual") {
    const std::string ascii = ToolOutput(c.settings, std::nullopt);
    EXPECT_EQ(AsciiText(generated), ascii);
    // Storey by storey, the same picture before the legend.
    std::string storeys;
    for (std::size_t i = 0; i < generated.StoreyCount(); ++i) storeys += generated.GetStorey(i).Text();
    EXPECT_EQ(ascii.substr(0, storeys.size()), storeys);
    EXPECT_EQ(ascii.find("legend: "), storeys.size());
  }
}

// Binary mode keeps the bytes untranslated, which a .glb comparison needs. A file that can't be
// opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both glTF forms of every golden file that builds a map.
TEST(LibraryGltfTest, IsTheToolsExportInBothForms) {
  // The process id keeps test processes running at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("korvane_library_gltf_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int built = 0;
  for (const Case& c : Cases()) {
    if (c.stage != "built") continue;
    ++built;
    // Generated once and written in both forms, so the second write also shows that the first left
    // the dungeon's export unchanged.
    const Dungeon generated = Generate(Settings::FromFile(c.settings));
    for (const bool gpuInstancing : {false, true}) {
      korvane_tool::ExportOptions options;
      options.settingsFile = c.settings;
      options.gltf = dir / "tool.glb";
      options.gpuInstancing = gpuInstancing;
      std::ostringstream err;
      ASSERT_EQ(korvane_tool::RunExportCommand(options, err), korvane_tool::kExitSuccess) << err.str();
      WriteGltf(generated, dir / "library.glb", GltfOptions{gpuInstancing});
      EXPECT_EQ(ReadFile(dir / "library.glb"), ReadFile(options.gltf))
          << c.settings.filename() << (gpuInstancing ? " --gpu-instancing" : "");
    }
  }
  // Without this the test would pass with nothing compared if no built case were found.
  EXPECT_GT(built, 0);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Golden, LibraryDumpTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // The two stem() calls drop ".json" and then ".settings", so
                           // "a-b.settings.json" at stage built gives "a-b_built". The replacement
                           // then makes it "a_b_built", because GoogleTest parameter names may
                           // hold only letters, digits and underscores.
                           std::string name =
                               info.param.settings.stem().stem().string() + "_" + info.param.stage;
                           std::replace_if(
                               name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                           return name;
                         });

}  // namespace
}  // namespace korvane
