#include "apps/korvane/export_command.h"

#include <optional>
#include <string>

#include "apps/korvane/atomic_file_writer.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/generate_command.h"
#include "apps/korvane/generation_failure_report.h"
#include "engine/gltf/gltf_export.h"

namespace korvane_tool {

int RunExportCommand(const ExportOptions& options, std::ostream& err) {
  // The file's bytes are made while the built scene exists and written once the run is over.
  std::optional<std::string> glb;
  std::string exportError = "the generation built no map";
  const std::optional<int> failed = RunReportingFailures(
      [&](std::vector<engine::LogEntry>& failureLog) {
        ToolSettings settings = ReadSettingsFile(options.settingsFile);
        RunDriverGeneration(settings, &failureLog,
                            [&](DungeonGenerator::PhysicalMap& map, const VirtualGenerationResult&) {
                              if (!map.rootMapGo) return;
                              std::string bytes;
                              if (engine::ExportGltfToMemory(*map.rootMapGo, &bytes, &exportError))
                                glb = std::move(bytes);
                            });
      },
      err);
  if (failed) return *failed;
  try {
    if (!glb) throw OutputFileError("cannot export the dungeon as glTF: " + exportError);
    WriteFileAtomically(options.gltf, *glb);
  } catch (const OutputFileError& e) {
    err << "korvane: " << e.what() << "\n";
    return kExitOutputFailed;
  }
  return kExitSuccess;
}

}  // namespace korvane_tool
