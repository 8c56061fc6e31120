#include "apps/korvane/export_command.h"

#include <optional>
#include <string>

#include "apps/korvane/atomic_file_writer.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/generate_command.h"
#include "apps/korvane/generation_failure_report.h"
#include "apps/korvane/progress_bar.h"
#include "apps/korvane/run_deadline.h"
#include "apps/korvane/run_log_report.h"
#include "engine/gltf/gltf_export.h"

namespace korvane_tool {

int RunExportCommand(const ExportOptions& options, std::ostream& err) {
  // The file's bytes are made while the built scene exists and written once the run is over.
  std::optional<std::string> glb;
  std::string exportError = "the generation built no map";
  ProgressBar progress(options.progress && options.verbosity != Verbosity::Quiet);
  std::vector<engine::LogEntry> log;
  const std::optional<int> failed = RunReportingFailures(
      [&](std::vector<engine::LogEntry>& failureLog) {
        progress.Set("reading settings", 0.0);
        ToolSettings settings = ReadSettingsFile(options.settingsFile);
        ApplySeedOverride(settings, options.seed);
        progress.Set("generating, building and exporting", 0.1);
        log = RunDriverGeneration(settings, &failureLog, [&](DungeonGenerator::PhysicalMap& map) {
                if (!map.rootMapGo) return;
                std::string bytes;
                if (engine::ExportGltfToMemory(*map.rootMapGo, &bytes, &exportError)) glb = std::move(bytes);
              }).generation.log;
      },
      err);
  if (failed) return *failed;
  if (!RunDeadline::Hold()) return kExitGenerationFailed;
  progress.Set("writing", 0.9);
  int status = kExitSuccess;
  try {
    if (!glb) throw OutputFileError("cannot export the dungeon as glTF: " + exportError);
    WriteFileAtomically(options.gltf, *glb);
  } catch (const OutputFileError& e) {
    progress.Finish();
    err << "korvane: " << e.what() << "\n";
    status = kExitOutputFailed;
  }
  progress.Finish();
  ReportRunLog(log, options.verbosity, err);
  return status;
}

}  // namespace korvane_tool
