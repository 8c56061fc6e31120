/*
 * Turns an ordered JSON document into indented text by a recursive walk that appends to one
 * string. A non-empty object is broken over lines, an array only if it nests deeply or holds an
 * object, and everything else goes out as one compact dump. Indentation grows by one space per
 * level.
 */
#include "tests/tool/reference_compact_json_text.h"

#include <algorithm>

namespace korvane_tool::reference {
namespace {

using nlohmann::ordered_json;

// Nesting depth of arrays; objects count as too deep to put on one line.
int InlineDepth(const ordered_json& value) {
  // 1000 keeps an array with an object anywhere inside it above the limit of 3 in Write.
  if (value.is_object()) return 1000;
  if (!value.is_array()) return 0;
  int deepest = 0;
  for (const auto& element : value) deepest = std::max(deepest, InlineDepth(element));
  return deepest + 1;
}

std::string Scalar(const ordered_json& value) {
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void Write(const ordered_json& value, int indent, std::string& text) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  const std::string inner(static_cast<std::size_t>(indent + 1), ' ');
  if (value.is_object()) {
    if (value.empty()) {
      text += "{}";
      return;
    }
    text += "{\n";
    bool first = true;
    for (const auto& [key, element] : value.items()) {
      if (!first) text += ",\n";
      first = false;
      text += inner + Scalar(ordered_json(key)) + ": ";
      Write(element, indent + 1, text);
    }
    text += "\n" + pad + "}";
    return;
  }
  // [[["Wall","N"]]] has depth 3 and stays on one line; one more level breaks it.
  if (value.is_array() && InlineDepth(value) > 3 && !value.empty()) {
    text += "[\n";
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) text += ",\n";
      text += inner;
      Write(value[i], indent + 1, text);
    }
    text += "\n" + pad + "]";
    return;
  }
  text += Scalar(value);
}

}  // namespace

std::string CompactJsonText(const ordered_json& value) {
  std::string text;
  Write(value, 0, text);
  text += "\n";
  return text;
}

}  // namespace korvane_tool::reference
