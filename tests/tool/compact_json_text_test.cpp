#include "apps/korvane/compact_json_text.h"

#include <gtest/gtest.h>

namespace korvane_tool {
namespace {

TEST(CompactJsonTextTest, ShortArraysStayOnOneLineAndTheTextParsesBack) {
  using J = nlohmann::ordered_json;
  const auto instance = [](const char* type, const char* dir) { return J::array({J::array({type, dir})}); };
  J value = J::object();
  value["start"] = J::array({1, 3});
  value["cells"] = J::array(
      {J::array({instance("None", "None"), instance("Rock", "None")}), J::array({instance("Door", "East")})});
  value["rooms"] = nullptr;
  value["list"] = J::array({J{{"a", 1}}});
  const std::string text = CompactJsonText(value);
  EXPECT_NE(text.find("\"start\": [1,3]"), std::string::npos) << text;
  // a column of cells (three levels deep) is one line; the grid of columns is one column per line
  EXPECT_NE(text.find("\n  [[[\"None\",\"None\"]],[[\"Rock\",\"None\"]]],\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"rooms\": null"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(nlohmann::ordered_json::parse(text), value);
}

}  // namespace
}  // namespace korvane_tool
