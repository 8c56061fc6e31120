#pragma once

// "korvane generate SETTINGS": reads the settings, runs the generation and writes what the
// options ask for. Nothing is written unless the whole generation succeeded, and files are
// replaced atomically, so a failure never leaves a partial dump or picture.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace korvane_tool {

inline constexpr int kExitSuccess = 0;
// An output file could not be written.
inline constexpr int kExitOutputFailed = 1;
// The settings file was unreadable or refused.
inline constexpr int kExitBadSettings = 2;
// The generation ended with one of the generator's errors.
inline constexpr int kExitGenerationFailed = 3;

struct GenerateOptions {
  std::filesystem::path settingsFile;
  // "virtual": the JSON dump of the storeys as generated; "interpreted": the storeys after the
  // interpreter rewrote them, from a whole run of the driver; "built": those storeys with the
  // built objects and markers.
  std::optional<std::string> dump;
  // The text output (dump, ASCII or summary) goes here instead of to the output stream.
  std::optional<std::filesystem::path> out;
  // The picture: virtual storeys, or with an interpreted or built dump their pieces; a built flat
  // map (2D sprites, textured quads, 2D templates) is drawn from its tiles' own pictures.
  std::optional<std::filesystem::path> png;
  // The Print() text of every storey.
  bool ascii = false;
  // Asset manifests may name files by absolute path (apps/korvane/asset_manifest.h).
  bool allowAbsoluteAssetPaths = false;
};

// Returns the exit status; messages go to err.
int RunGenerateCommand(const GenerateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace korvane_tool
