#pragma once

// SHA-256 of a byte string, as lower-case hex. Small and dependency-free, for the regression
// corpus's table of dump digests.

#include <string>
#include <string_view>

namespace korvane_corpus {

std::string Sha256Hex(std::string_view bytes);

}  // namespace korvane_corpus
