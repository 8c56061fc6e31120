#include "library/writers/compact_json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "tests/tool/reference_compact_json_text.h"

namespace korvane_tool {
namespace {

using J = nlohmann::ordered_json;

// Streams a JSON value with the dumps' rule for arrays: on one line when they nest at most three
// arrays deep and hold no object.
int Depth(const J& value) {
  if (value.is_object()) return 1000;
  if (!value.is_array()) return 0;
  int deepest = 0;
  for (const auto& element : value) deepest = std::max(deepest, Depth(element));
  return deepest + 1;
}

void Stream(const J& value, CompactJsonWriter& writer) {
  if (value.is_object()) {
    writer.BeginObject();
    for (const auto& [key, element] : value.items()) {
      writer.Key(key);
      Stream(element, writer);
    }
    writer.EndObject();
  } else if (value.is_array()) {
    const bool block = Depth(value) > 3 && !value.empty();
    block ? writer.BeginBlockArray() : writer.BeginLineArray();
    for (const auto& element : value) Stream(element, writer);
    block ? writer.EndBlockArray() : writer.EndLineArray();
  } else if (value.is_string()) {
    writer.String(value.get_ref<const std::string&>());
  } else if (value.is_number_unsigned()) {
    writer.Unsigned(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    writer.Int(value.get<std::int64_t>());
  } else if (value.is_number_float()) {
    writer.Float(value.get<double>());
  } else if (value.is_boolean()) {
    writer.Bool(value.get<bool>());
  } else {
    writer.Null();
  }
}

std::string Streamed(const J& value) {
  std::ostringstream out;
  CompactJsonWriter writer(out);
  Stream(value, writer);
  writer.Finish();
  return out.str();
}

TEST(CompactJsonWriterTest, ShortArraysStayOnOneLineAndTheTextParsesBack) {
  const auto instance = [](const char* type, const char* dir) { return J::array({J::array({type, dir})}); };
  J value = J::object();
  value["start"] = J::array({1, 3});
  value["cells"] = J::array(
      {J::array({instance("None", "None"), instance("Rock", "None")}), J::array({instance("Door", "East")})});
  value["rooms"] = nullptr;
  value["list"] = J::array({J{{"a", 1}}});
  const std::string text = Streamed(value);
  EXPECT_NE(text.find("\"start\": [1,3]"), std::string::npos) << text;
  // a column of cells (three levels deep) is one line; the grid of columns is one column per line
  EXPECT_NE(text.find("\n  [[[\"None\",\"None\"]],[[\"Rock\",\"None\"]]],\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"rooms\": null"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(J::parse(text), value);
}

// Numbers, escapes and empty containers come out with the bytes of the printed JSON value.
TEST(CompactJsonWriterTest, WritesTheBytesOfThePrintedValue) {
  J value = J::object();
  value["floats"] = J::array({0.0f, 2.0f, -1.5f, 0.01f, 1e-7f, 3.4e38f, 1e20, 123456789.0f, -0.0f + 0.0f,
                              std::numeric_limits<double>::quiet_NaN(), -0.0, 270.0f, -1022.0f,
                              999999999999999.0, 1e15, -1e15, 4503599627370496.0, 1e300, 0.5e-300});
  value["ints"] = J::array({0, -7, std::numeric_limits<std::int64_t>::min(),
                            std::numeric_limits<std::uint64_t>::max(), std::uint32_t{4294967295u}});
  value["texts"] =
      J::array({"plain", "quote \" and \\ slash", "tab\tline\nbell\x07", "caf\xc3\xa9", "bad \xff byte", ""});
  value["empty object"] = J::object();
  value["empty array"] = J::array();
  value["nested empty"] = J::array({J::array({J::array({J::array()})})});
  value["deep"] = J::array({J::array({J::array({J::array({1})})}), J::array()});
  value["objects"] = J::array({J::object(), J{{"k", J::array({true, false, nullptr})}}});
  value["nested"] = J{{"inner", J{{"again", J::array({J{{"x", 1}}})}}}};
  EXPECT_EQ(Streamed(value), reference::CompactJsonText(value));
}

TEST(CompactJsonWriterTest, AnEmptyDocumentObjectIsBraces) {
  EXPECT_EQ(Streamed(J::object()), "{}\n");
  EXPECT_EQ(Streamed(J::array()), "[]\n");
}

}  // namespace
}  // namespace korvane_tool
