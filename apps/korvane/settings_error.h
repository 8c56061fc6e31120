#pragma once

// A settings file the tool refuses: the message names the file and the key.

#include <stdexcept>
#include <string>

namespace korvane_tool {

class SettingsError : public std::runtime_error {
 public:
  SettingsError(const std::string& file, const std::string& key, const std::string& problem)
      : std::runtime_error(file + ": " + (key.empty() ? std::string() : "key \"" + key + "\": ") + problem),
        file_(file),
        key_(key) {}

  const std::string& File() const { return file_; }
  // Dotted path of the refused key ("virtualMapGenerator.sparsenessModifier"); empty when the
  // file as a whole is refused (unreadable, not JSON).
  const std::string& Key() const { return key_; }

 private:
  std::string file_;
  std::string key_;
};

}  // namespace korvane_tool
