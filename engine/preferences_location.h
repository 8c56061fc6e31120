#pragma once

// Where an application's preference file lives.
//
// In order of precedence:
//   1. an explicit path (a setting of the application);
//   2. the environment variable <APPLICATION>_PREFERENCES (the application name upper-cased,
//      e.g. DREADMERE_PREFERENCES for "dreadmere"), when set and not empty;
//   3. $XDG_DATA_HOME/<application>/preferences.json, when XDG_DATA_HOME is an absolute path
//      (the XDG base-directory rules ignore relative values);
//   4. <home>/.local/share/<application>/preferences.json, home being $HOME or else the
//      account's home directory.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// True for a name usable as one folder name: not empty, not "." or "..", no '/', no NUL, no
// control characters.
bool IsValidApplicationName(std::string_view applicationName);

// "DREADMERE_PREFERENCES" for "dreadmere": letters upper-cased, anything but letters and digits
// turned into '_'.
std::string PreferencesEnvironmentVariable(std::string_view applicationName);

// The resolved path, or nothing when the application name is invalid or no home directory can be
// found. Reads the process environment.
std::optional<std::filesystem::path> ResolvePreferencesPath(std::string_view applicationName,
                                                            const std::filesystem::path& explicitPath = {});

}  // namespace engine
