#pragma once

// "korvane export SETTINGS --gltf FILE": runs the whole generation like "generate --dump built"
// and writes the built "Map" subtree (every piece with its mesh, transform and colour or texture,
// one node per object) as binary glTF; with --gpu-instancing in the compact form of
// apps/korvane/built_glb.h (one node per drawn part, its pieces as EXT_mesh_gpu_instancing
// instances). Exit statuses as for generate; nothing is written unless
// the generation succeeded, and the file is replaced atomically.

#include <filesystem>
#include <ostream>

#include "apps/korvane/generate_command.h"

namespace korvane_tool {

struct ExportOptions {
  std::filesystem::path settingsFile;
  // "-" is standard output.
  std::filesystem::path gltf;
  // The compact form: the pieces as GPU instances of one node per drawn part.
  bool gpuInstancing = false;
  // How the settings' asset manifest and its files are found (apps/korvane/asset_manifest.h):
  // absolute paths only when allowed (--allow-absolute-asset-paths).
  AssetPathPolicy assetPaths;
  // As for generate (generate_command.h).
  WorkLimits limits;
  std::optional<std::int32_t> seed;
  Verbosity verbosity = Verbosity::Normal;
  bool progress = false;
};

// Returns the exit status (generate_command.h); messages go to err.
int RunExportCommand(const ExportOptions& options, std::ostream& err);

}  // namespace korvane_tool
