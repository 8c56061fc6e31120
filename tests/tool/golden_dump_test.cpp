// The golden dumps under tests/data/golden: each NAME.settings.json must produce exactly
// NAME.dump.json (compared as parsed JSON). The dumps were worked out by hand from the
// algorithms, draw by draw, for maps small enough to check; they are not program output.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_dump.h"
#include "apps/korvane/virtual_generation.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(KORVANE_TEST_DATA_DIR) / "golden";

std::vector<std::string> GoldenNames() {
  std::vector<std::string> names;
  const std::string suffix = ".settings.json";
  for (const auto& entry : fs::directory_iterator(kGoldenDir)) {
    const std::string file = entry.path().filename().string();
    if (file.size() > suffix.size() && file.ends_with(suffix))
      names.push_back(file.substr(0, file.size() - suffix.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

nlohmann::json Generate(const fs::path& settingsFile) {
  ToolSettings settings = ReadSettingsFile(settingsFile);
  return nlohmann::json::parse(VirtualDumpText(RunVirtualGeneration(settings)));
}

class GoldenDumpTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenDumpTest, ProducesTheWorkedOutDump) {
  const std::string name = GetParam();
  std::ifstream expectedFile(kGoldenDir / (name + ".dump.json"));
  ASSERT_TRUE(expectedFile) << "missing " << name << ".dump.json";
  const nlohmann::json expected = nlohmann::json::parse(expectedFile);
  const nlohmann::json actual = Generate(kGoldenDir / (name + ".settings.json"));
  EXPECT_EQ(actual, expected) << "difference (RFC 6902):\n" << nlohmann::json::diff(expected, actual).dump(1);
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenDumpTest, ::testing::ValuesIn(GoldenNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(GoldenDumpSetTest, EveryGoldenSettingsFileHasItsDump) {
  const std::vector<std::string> names = GoldenNames();
  EXPECT_GE(names.size(), 3u);
  for (const std::string& name : names) EXPECT_TRUE(fs::exists(kGoldenDir / (name + ".dump.json"))) << name;
}

}  // namespace
}  // namespace korvane_tool
