// libFuzzer target for the korvane tool's settings reader: any text given to ParseSettings must
// come back as settings or as a SettingsError (the refusal that names the file and the key).
// Anything else (another exception escaping, a crash, a sanitizer report, a hang) is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "apps/korvane/settings_file.h"
#include "engine/log.h"
#include "library/settings/settings_error.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // The reader's own log lines would drown the fuzzer's.
  engine::Log::SetShownLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const korvane_tool::ToolSettings settings = korvane_tool::ParseSettings(text, "fuzz.json");
    static_cast<void>(settings);
  } catch (const korvane_tool::SettingsError&) {
    // Refused: the expected answer to most inputs.
  }
  return 0;
}
