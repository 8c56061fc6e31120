#include "apps/korvane/export_command.h"

#include <optional>
#include <string>

#include "apps/korvane/atomic_file_writer.h"
#include "apps/korvane/built_piece_extras.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/generate_command.h"
#include "apps/korvane/generation_failure_report.h"
#include "engine/gltf/gltf_export.h"

namespace korvane_tool {
namespace {

// Streams the built "Map" into the file while its scene exists; the file appears whole or not
// at all.
int WriteGltf(const ExportOptions& options, DungeonGenerator::PhysicalMap& map, std::ostream& err) {
  try {
    if (!map.rootMapGo)
      throw OutputFileError("cannot export the dungeon as glTF: the generation built no map");
    engine::GltfExportOptions gltf;
    gltf.extrasOf = BuiltPieceExtras(map);
    WriteFileAtomically(options.gltf, [&](std::ostream& out) {
      std::string exportError;
      if (!engine::ExportGltfToStream(*map.rootMapGo, out, &exportError, gltf))
        throw OutputFileError("cannot export the dungeon as glTF: " + exportError);
    });
  } catch (const OutputFileError& e) {
    err << "korvane: " << e.what() << "\n";
    return kExitOutputFailed;
  }
  return kExitSuccess;
}

}  // namespace

int RunExportCommand(const ExportOptions& options, std::ostream& err) {
  std::optional<int> written;
  const std::optional<int> failed = RunReportingFailures(
      [&](std::vector<engine::LogEntry>& failureLog) {
        ToolSettings settings = ReadSettingsFile(options.settingsFile, {options.allowAbsoluteAssetPaths});
        RunDriverGeneration(settings, &failureLog,
                            [&](DungeonGenerator::PhysicalMap& map, const VirtualGenerationResult&) {
                              written = WriteGltf(options, map, err);
                            });
      },
      err);
  if (failed) return *failed;
  if (!written) {
    err << "korvane: cannot export the dungeon as glTF: the generation built no map\n";
    return kExitOutputFailed;
  }
  return *written;
}

}  // namespace korvane_tool
