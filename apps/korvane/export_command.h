#pragma once

// "korvane export SETTINGS --gltf FILE": runs the whole generation like "generate --dump built"
// and writes the built "Map" subtree (every piece with its mesh, transform and colour or texture,
// one node per object) as binary glTF. Exit statuses as for generate; nothing is written unless
// the generation succeeded, and the file is replaced atomically.

#include <filesystem>
#include <ostream>

#include "apps/korvane/generate_command.h"

namespace korvane_tool {

struct ExportOptions {
  std::filesystem::path settingsFile;
  // "-" is standard output.
  std::filesystem::path gltf;
  // As for generate (generate_command.h).
  std::optional<std::int32_t> seed;
  Verbosity verbosity = Verbosity::Normal;
  bool progress = false;
};

// Returns the exit status (generate_command.h); messages go to err.
int RunExportCommand(const ExportOptions& options, std::ostream& err);

}  // namespace korvane_tool
