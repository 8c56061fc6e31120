// libFuzzer target for the asset manifest reader: any manifest text, read in a folder that holds
// the seed corpus's pictures and templates, must be registered or refused with a SettingsError.
// Any other exception escaping, a crash, a sanitizer report or a hang is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "apps/korvane/asset_manifest.h"
#include "engine/log.h"
#include "library/settings/settings_error.h"

namespace {

std::filesystem::path g_folder;

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

}  // namespace

// KORVANE_FUZZ_ASSETS names the folder whose files (the seeds' .glb and PNG files) the manifests
// may name; they are copied into a scratch folder of this process.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  engine::Log::SetShownLevel(engine::LogLevel::Error);
  g_folder = std::filesystem::temp_directory_path() / ("korvane_manifest_fuzz_" + std::to_string(::getpid()));
  std::filesystem::create_directories(g_folder);
  std::atexit(RemoveFolder);
  if (const char* assets = std::getenv("KORVANE_FUZZ_ASSETS")) {
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".glb" || extension == ".png")
        std::filesystem::copy_file(entry.path(), g_folder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path manifest = g_folder / "manifest.json";
  std::ofstream(manifest, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
  korvane_tool::AssetPathPolicy policy;
  policy.maxDecodedBytes = std::uint64_t{64} << 20;
  try {
    korvane_tool::RegisterAssetManifest(manifest, policy);
  } catch (const korvane_tool::SettingsError&) {
    // Refused: the expected answer to most inputs.
  }
  return 0;
}
