#include "apps/korvane/generation_failure_report.h"

#include <new>

#include "apps/korvane/asset_manifest.h"
#include "apps/korvane/build_outcome.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/generate_command.h"
#include "apps/korvane/run_log_report.h"
#include "library/settings/settings_error.h"
#include "model/errors.h"

namespace korvane_tool {

std::optional<int> RunReportingFailures(const std::function<void(std::vector<engine::LogEntry>&)>& run,
                                        std::ostream& err) {
  std::vector<engine::LogEntry> failureLog;
  try {
    run(failureLog);
  } catch (const SettingsError& e) {
    err << "korvane: " << e.what() << "\n";
    return kExitBadSettings;
  } catch (const NothingBuiltError& e) {
    // Not a failure of the generator: the pair of kinds or the lists; the run's warnings say which.
    WriteRunLog(e.Log(), err, e.Outcome().renderer);
    err << "korvane: " << e.what() << "\n";
    return kExitGenerationFailed;
  } catch (const GenerationStopped& e) {
    WriteRunLog(e.Log(), err);
    err << "korvane: generation failed: " << e.what() << "\n";
    return kExitGenerationFailed;
  } catch (const DungeonGenerator::GenerationError& e) {
    WriteRunLog(failureLog, err);
    err << "korvane: generation failed: " << e.what() << "\n";
    return kExitGenerationFailed;
  } catch (const AssetOutOfMemory& e) {
    err << "korvane: " << e.what() << "\n";
    return kExitGenerationFailed;
  } catch (const std::bad_alloc&) {
    err << "korvane: ran out of memory\n";
    return kExitGenerationFailed;
  }
  return std::nullopt;
}

}  // namespace korvane_tool
