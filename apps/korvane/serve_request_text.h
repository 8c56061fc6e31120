#pragma once

// Text that comes from a request (its path, parameters, headers and body) before the server
// uses it: whether it is valid UTF-8, and a form of it that is safe to show in an answer. The
// JSON writer refuses invalid UTF-8, so nothing from a request reaches it unchecked.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvane_tool {

// The offset of the first byte that is not part of a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points past U+10FFFF included), or nullopt when all of it is.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// The text as it may be shown: invalid UTF-8 bytes and control characters written as \xHH, and
// anything past maxBytes cut and marked with "...".
std::string ShownText(std::string_view text, std::size_t maxBytes = 200);

// "line L, column C" of a byte offset in a text (both counted from 1, columns in bytes).
std::string LineAndColumn(std::string_view text, std::size_t offset);

}  // namespace korvane_tool
