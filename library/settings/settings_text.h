#pragma once

// The text of a settings file, read whole but never past kMaxSettingsFileBytes, with the name its
// messages give it.

#include <filesystem>
#include <istream>
#include <string>

namespace korvane_tool {

// The file's text and the name its messages give it ("(standard input)" for "-"); SettingsError
// when it cannot be read or is larger than kMaxSettingsFileBytes.
struct SettingsFileText {
  std::string text;
  std::string file;
};
SettingsFileText ReadSettingsFileText(const std::filesystem::path& path);
// The whole stream, refused (naming file) once it passes kMaxSettingsFileBytes, so an endless
// source such as /dev/zero is not read for ever.
std::string ReadSettingsText(std::istream& in, const std::string& file);

}  // namespace korvane_tool
