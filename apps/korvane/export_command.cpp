#include "apps/korvane/export_command.h"

#include <optional>
#include <string>
#include <vector>

#include "apps/korvane/built_glb.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/generate_command.h"
#include "apps/korvane/generation_failure_report.h"
#include "apps/korvane/progress_bar.h"
#include "apps/korvane/run_deadline.h"
#include "apps/korvane/run_log_report.h"
#include "apps/korvane/run_progress.h"
#include "base/atomic_file_writer.h"

namespace korvane_tool {
namespace {

// Writes the built map's GLB from its piece records into the file, which appears whole or not at
// all.
void WriteGltf(const ExportOptions& options, const BuiltMap& built) {
  if (!built.map.rootMapGo)
    throw base::OutputFileError("cannot export the dungeon as glTF: the generation built no map");
  base::WriteFileAtomically(options.gltf, [&](std::ostream& out) {
    std::string exportError;
    if (!WriteBuiltGlb(built, out, &exportError, BuiltGlbOptions{options.gpuInstancing}))
      throw base::OutputFileError("cannot export the dungeon as glTF: " + exportError);
  });
}

}  // namespace

int RunExportCommand(const ExportOptions& options, std::ostream& err) {
  ProgressBar bar(options.progress && options.verbosity != Verbosity::Quiet);
  std::optional<int> status;
  std::vector<engine::LogEntry> log;
  std::string renderer;
  const std::optional<int> failed = RunReportingFailures(
      [&](std::vector<engine::LogEntry>& failureLog) {
        bar.Set("reading settings", 0.0);
        ToolSettings settings = ReadSettingsFile(options.settingsFile, options.assetPaths, options.limits);
        if (settings.physicalMap) renderer = settings.physicalMap->kind;
        ApplySeedOverride(settings, options.seed);
        RequireDriverSections(settings);
        RunProgress progress(bar, true, settings.generator.numberOfStoreys);
        RunDriverGeneration(
            settings, &failureLog,
            [&](const BuiltMap& built, const VirtualGenerationResult& result) {
              // A glTF file without a piece is not written.
              RequireSomethingBuilt(built.outcome, result.log);
              log = result.log;
              if (!RunDeadline::Hold()) {
                status = kExitGenerationFailed;
                return;
              }
              progress.Writing();
              try {
                WriteGltf(options, built);
                progress.Done();
                status = kExitSuccess;
              } catch (const base::OutputFileError& e) {
                bar.Finish();
                err << "korvane: " << e.what() << "\n";
                status = kExitOutputFailed;
              }
            },
            PieceOutput::Records, BuildingStoreyProgress(progress), GenerationProgressOf(progress));
      },
      err);
  if (failed) return *failed;
  bar.Finish();
  if (!status) {
    err << "korvane: cannot export the dungeon as glTF: the generation built no map\n";
    return kExitOutputFailed;
  }
  ReportRunLog(log, options.verbosity, err, renderer);
  return *status;
}

}  // namespace korvane_tool
