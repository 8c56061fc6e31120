/*
 * Picks the preference path by trying its sources in a fixed order and stopping at the first
 * usable one. The application name is checked before anything else, so an invalid name gives
 * nothing even with an explicit path. No step tests whether the resulting path exists.
 */
#include "engine/preferences_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

constexpr const char* kFileName = "preferences.json";

// Unset and empty variables look the same to the callers, so both fall through to the next source.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string AccountHomeDirectory() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf() returns -1 when it has no fixed limit, hence the fallback size. The entry's strings
  // point into this buffer, so the folder is copied into a string before returning.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* result = nullptr;
  // A user without an account entry gives return code 0 with a null result, so both are tested.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr)
    return {};
  return result->pw_dir == nullptr ? std::string() : std::string(result->pw_dir);
}

}  // namespace

bool IsValidApplicationName(std::string_view applicationName) {
  if (applicationName.empty() || applicationName == "." || applicationName == "..") return false;
  for (char c : applicationName) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters;
    // the cast lets UTF-8 names pass.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

// Works byte by byte: "my-game 2" gives "MY_GAME_2_PREFERENCES". Names such as "a-b" and "a_b"
// share one variable.
std::string PreferencesEnvironmentVariable(std::string_view applicationName) {
  std::string name;
  for (char c : applicationName) {
    if (c >= 'a' && c <= 'z') {
      name.push_back(static_cast<char>(c - 'a' + 'A'));
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      name.push_back(c);
    } else {
      name.push_back('_');
    }
  }
  return name + "_PREFERENCES";
}

std::optional<std::filesystem::path> ResolvePreferencesPath(std::string_view applicationName,
                                                            const std::filesystem::path& explicitPath) {
  if (!IsValidApplicationName(applicationName)) return std::nullopt;
  if (!explicitPath.empty()) return explicitPath;

  const std::string overridePath = EnvironmentValue(PreferencesEnvironmentVariable(applicationName).c_str());
  if (!overridePath.empty()) return std::filesystem::path(overridePath);

  const std::filesystem::path dataHome = EnvironmentValue("XDG_DATA_HOME");
  // An empty path is not absolute, so an unset variable is passed over here as well.
  if (dataHome.is_absolute()) return dataHome / applicationName / kFileName;

  std::string home = EnvironmentValue("HOME");
  if (home.empty()) home = AccountHomeDirectory();
  if (home.empty()) return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / applicationName / kFileName;
}

}  // namespace engine
