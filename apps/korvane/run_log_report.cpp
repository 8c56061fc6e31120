/*
 * Filters log entries by verbosity and prints the rest in their logged order, each on a line led
 * by its level's name.
 */
#include "apps/korvane/run_log_report.h"

namespace korvane_tool {

void ReportRunLog(const std::vector<engine::LogEntry>& log, Verbosity verbosity, std::ostream& err) {
  if (verbosity == Verbosity::Quiet) return;
  for (const engine::LogEntry& entry : log) {
    if (entry.level == engine::LogLevel::Info && verbosity != Verbosity::Verbose) continue;
    err << engine::LogLevelName(entry.level) << ": " << entry.text << "\n";
  }
}

}  // namespace korvane_tool
