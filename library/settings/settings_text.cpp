#include "library/settings/settings_text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

#include "library/settings/settings_error.h"
#include "library/settings/work_limits.h"

namespace korvane_tool {

std::string ReadSettingsText(std::istream& in, const std::string& file) {
  std::string text;
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > static_cast<std::size_t>(kMaxSettingsFileBytes)) {
      throw SettingsError(file, "",
                          "is larger than the limit of " +
                              std::to_string(kMaxSettingsFileBytes / (1024 * 1024)) +
                              " MiB for a settings file");
    }
  }
  if (in.bad()) throw SettingsError(file, "", "could not be read");
  return text;
}

SettingsFileText ReadSettingsFileText(const std::filesystem::path& path) {
  if (path == "-") return {ReadSettingsText(std::cin, "(standard input)"), "(standard input)"};
  const std::string file = path.string();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw SettingsError(file, "", "is a directory, not a settings file");
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  // The system's reason: no such file, a dangling or looping link, no permission...
  if (!in) {
    const int reason = errno;
    throw SettingsError(
        file, "", "cannot be opened for reading" + (reason ? std::string(": ") + std::strerror(reason) : ""));
  }
  return {ReadSettingsText(in, file), file};
}

}  // namespace korvane_tool
