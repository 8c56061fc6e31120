#pragma once

// The "did you mean" hint for a misspelt key, kind or enumerator name: the nearest valid name
// (by edit distance, when it is near enough to be a likely typo) and the list of valid names.

#include <string>
#include <string_view>
#include <vector>

namespace korvane_tool {

// Edit distance (insertions, deletions, substitutions), letters compared without case.
std::size_t EditDistance(std::string_view a, std::string_view b);

// ` (did you mean "X"?); valid: "A", "B", ...` or `; valid: ...` when none is near. The given
// name is not repeated; valid names are quoted and escaped.
std::string SuggestionText(std::string_view given, const std::vector<std::string>& valid);

}  // namespace korvane_tool
