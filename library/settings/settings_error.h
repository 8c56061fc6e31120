#pragma once

// A settings file the tool refuses: the message names the file and the key. Keys come from the
// file, so they are printed as escaped JSON strings: a control character or a stray quote in a
// key never reaches the terminal raw.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane_tool {

// Most characters of a text from the file that a message shows.
inline constexpr std::size_t kMaxQuotedCharacters = 200;

// text as a quoted JSON string, control characters escaped and invalid UTF-8 replaced; a longer
// text than kMaxQuotedCharacters is cut there, with its length added.
std::string QuotedText(std::string_view text);

class SettingsError : public std::runtime_error {
 public:
  SettingsError(const std::string& file, const std::string& key, const std::string& problem)
      : std::runtime_error(file + ": " + (key.empty() ? std::string() : "key " + QuotedText(key) + ": ") +
                           problem),
        file_(file),
        key_(key) {}

  // A key that is the empty string, in section (dotted; empty for the top level).
  static SettingsError EmptyKey(const std::string& file, const std::string& section,
                                const std::string& problem) {
    return SettingsError(file, section.empty() ? "" : section + ".",
                         (section.empty() ? std::string("the empty key \"\" at the top level")
                                          : "the empty key \"\" in " + QuotedText(section)) +
                             ": " + problem,
                         Raw{});
  }

  const std::string& File() const { return file_; }
  // Dotted path of the refused key ("virtualMapGenerator.sparsenessModifier"); empty when the
  // file as a whole is refused (unreadable, not JSON).
  const std::string& Key() const { return key_; }

 private:
  struct Raw {};
  SettingsError(const std::string& file, const std::string& key, const std::string& message, Raw)
      : std::runtime_error(file + ": " + message), file_(file), key_(key) {}

  std::string file_;
  std::string key_;
};

}  // namespace korvane_tool
