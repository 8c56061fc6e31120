#include "library/settings/name_suggestion.h"

#include <algorithm>
#include <cctype>

#include "library/settings/settings_error.h"

namespace korvane_tool {

std::size_t EditDistance(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t substitute = diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string SuggestionText(std::string_view given, const std::vector<std::string>& valid) {
  std::string text;
  const std::string* nearest = nullptr;
  std::size_t best = 0;
  // A third of the name's letters (at least two) may differ for the hint to be worth giving.
  const auto worthIt = [](const std::string& name) { return std::max<std::size_t>(2, name.size() / 3); };
  for (const std::string& name : valid) {
    // The distance is at least the difference in length: a name that far off is no hint, and a
    // long given text is not compared letter by letter (that would take time in its square).
    const std::size_t lengthDifference =
        given.size() > name.size() ? given.size() - name.size() : name.size() - given.size();
    if (lengthDifference > worthIt(name)) continue;
    const std::size_t d = EditDistance(given, name);
    if (!nearest || d < best) {
      nearest = &name;
      best = d;
    }
  }
  if (nearest && *nearest != given && best <= worthIt(*nearest))
    text += " (did you mean " + QuotedText(*nearest) + "?)";
  text += "; valid: ";
  for (std::size_t i = 0; i < valid.size(); ++i) text += (i ? ", " : "") + QuotedText(valid[i]);
  return text;
}

}  // namespace korvane_tool
