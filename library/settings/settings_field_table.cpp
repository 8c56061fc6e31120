#include "library/settings/settings_field_table.h"

#include <charconv>
#include <cstdlib>

namespace korvane_tool {

nlohmann::ordered_json FloatJson(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return nlohmann::ordered_json(std::strtod(std::string(text, end).c_str(), nullptr));
}

}  // namespace korvane_tool
