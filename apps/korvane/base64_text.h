#pragma once

// Bytes as Base64 text (RFC 4648, with padding), as a data: address carries them.

#include <string>
#include <string_view>

namespace korvane_tool {

std::string Base64(std::string_view bytes);

}  // namespace korvane_tool
