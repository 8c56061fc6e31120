#include "library/settings/settings_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "library/settings/settings_error.h"

namespace korvane_tool {
namespace {

TEST(SettingsLimitsTest, TheFloorPositionCapBlamesAKeyTheFileGives) {
  struct Case {
    const char* generator;
    std::int64_t limit;
    // Empty when the file is within the limit.
    std::string key;
    std::string product;
  };
  const Case cases[] = {
      {R"({"MapWidth": 2000, "MapHeight": 1000})", kDefaultMaxFloorPositions, "generator.MapWidth",
       "2000 x 1000 x 1 = 2000000"},
      {R"({"MapWidth": 2000, "MapHeight": 1000})", 2000000, "", ""},
      {R"({"MapWidth": 1000, "MapHeight": 1100})", kDefaultMaxFloorPositions, "generator.MapHeight",
       "1000 x 1100 x 1 = 1100000"},
      {R"({"MapWidth": 100, "MapHeight": 100, "numberOfStoreys": 200})", kDefaultMaxFloorPositions,
       "generator.numberOfStoreys", "100 x 100 x 200 = 2000000"},
      // The default width is 2.
      {R"({"MapHeight": 4000})", kDefaultMaxFloorPositions, "", ""},
      {R"({"MapHeight": 4000})", 7999, "generator.MapHeight", "2 x 4000 x 1 = 8000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generator);
    const nlohmann::json root = {{"generator", nlohmann::json::parse(c.generator)}};
    if (c.key.empty()) {
      EXPECT_NO_THROW(CheckSettingsLimits(root, "big.json", WorkLimits{c.limit}));
      continue;
    }
    try {
      CheckSettingsLimits(root, "big.json", WorkLimits{c.limit});
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      EXPECT_EQ(e.Key(), c.key);
      const std::string message = e.what();
      EXPECT_NE(
          message.find(c.product + " floor positions, more than the limit of " + std::to_string(c.limit)),
          std::string::npos)
          << message;
    }
  }
}

}  // namespace
}  // namespace korvane_tool
