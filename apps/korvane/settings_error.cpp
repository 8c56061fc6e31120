/*
 * Quotes text through the JSON library; the replace handler keeps invalid UTF-8 from throwing.
 */
#include "apps/korvane/settings_error.h"

#include <nlohmann/json.hpp>

namespace korvane_tool {

std::string QuotedText(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace korvane_tool
