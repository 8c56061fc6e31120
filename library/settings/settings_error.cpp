#include "library/settings/settings_error.h"

#include <nlohmann/json.hpp>

namespace korvane_tool {

std::string QuotedText(std::string_view text) {
  const auto quoted = [](std::string_view part) {
    return nlohmann::json(std::string(part)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  if (text.size() <= kMaxQuotedCharacters) return quoted(text);
  return quoted(text.substr(0, kMaxQuotedCharacters)) + "... (" + std::to_string(text.size()) +
         " bytes in all)";
}

}  // namespace korvane_tool
