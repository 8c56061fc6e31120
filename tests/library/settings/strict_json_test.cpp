// The duplicate-refusing JSON reader builds the same tree as the JSON library's own parser and
// names the path of what it refuses.

#include "library/settings/strict_json.h"

#include <string>

#include <gtest/gtest.h>

#include "library/settings/settings_error.h"

namespace korvane_tool {
namespace {

TEST(StrictJson, BuildsTheTreeTheLibraryBuilds) {
  const char* texts[] = {
      "null",
      "true",
      "-12",
      "18446744073709551615",
      "2.5e-3",
      R"("text with \u00e9 and \n")",
      "[]",
      "{}",
      R"([1, [2, [3, {}]], {"a": [null, false]}])",
      R"({"b": 1, "a": {"c": [1.5, "x"], "d": {}}, "e": [[], [[]]]})",
      R"({"generator": {"MapWidth": 8}, "physicalMap": {"kind": "Meshes3D",
          "rockVariations": [{"choice": null, "weight": 2}, {"choice": "P", "weight": 1}]}})",
  };
  for (const char* text : texts) {
    EXPECT_EQ(ParseStrictJson(text, "f.json"), nlohmann::json::parse(text)) << text;
  }
}

TEST(StrictJson, RefusesTheDuplicateNamingItsPath) {
  struct Case {
    const char* text;
    const char* key;
  };
  const Case cases[] = {
      {R"({"a": 1, "a": 2})", "a"},
      {R"({"a": {"b": 1, "c": 2, "b": 3}})", "a.b"},
      {R"({"a": [{"x": 1}, {"y": 1, "y": 2}]})", "a[1].y"},
      {R"({"a": [[], [{"z": 0}, {"z": 0, "z": 1}]]})", "a[1][1].z"},
  };
  for (const Case& c : cases) {
    try {
      ParseStrictJson(c.text, "f.json");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const SettingsError& e) {
      EXPECT_EQ(e.Key(), c.key) << c.text;
      EXPECT_NE(std::string(e.what()).find("appears twice in one object"), std::string::npos) << e.what();
    }
  }
}

TEST(StrictJson, SameKeyInSiblingObjectsIsNoDuplicate) {
  EXPECT_NO_THROW(ParseStrictJson(R"([{"a": 1}, {"a": 2}, {"b": {"a": 3}}])", "f.json"));
}

TEST(StrictJson, NamesTheNumberTooLargeAndTheBrokenText) {
  try {
    ParseStrictJson(R"({"a": [1, 1e400]})", "f.json");
    ADD_FAILURE() << "accepted 1e400";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Key(), "a[1]");
    EXPECT_NE(std::string(e.what()).find("\"1e400\" at byte"), std::string::npos) << e.what();
  }
  try {
    ParseStrictJson(R"({"a": })", "f.json");
    ADD_FAILURE() << "accepted broken text";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Key(), "");
    EXPECT_NE(std::string(e.what()).find("f.json: not valid JSON: parse error at line 1, column 7"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace korvane_tool
