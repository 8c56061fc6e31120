// The plugin: one C entry point over the library, as an engine's plugin loader finds it by name.

#include <cstring>
#include <exception>
#include <string>

#include <korvane/settings.h>

#include "summary.h"

extern "C" __attribute__((visibility("default"))) int korvane_plugin_summary(const char* settingsFile,
                                                                             char* out,
                                                                             unsigned long capacity) {
  std::string text;
  int status = 0;
  try {
    text = DungeonSummary(settingsFile);
  } catch (const korvane::SettingsError& e) {
    // Thrown inside libkorvane.so and caught here by its own type.
    text = "settings error at " + e.Key() + ": " + e.what();
    status = 1;
  } catch (const std::exception& e) {
    text = std::string("error: ") + e.what();
    status = 1;
  }
  if (text.size() + 1 > capacity) return 2;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return status;
}
