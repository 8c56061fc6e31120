#include "apps/korvane/run_log_report.h"

#include "apps/korvane/template_list_hint.h"

namespace korvane_tool {
namespace {

void WriteLine(const engine::LogEntry& entry, std::ostream& err, std::string_view renderer) {
  err << engine::LogLevelName(entry.level) << ": "
      << (renderer.empty() ? entry.text : WithTemplateListAdvice(entry.text, renderer)) << "\n";
}

}  // namespace

void ReportRunLog(const std::vector<engine::LogEntry>& log, Verbosity verbosity, std::ostream& err,
                  std::string_view renderer) {
  if (verbosity == Verbosity::Quiet) return;
  for (const engine::LogEntry& entry : log) {
    if (entry.level == engine::LogLevel::Info && verbosity != Verbosity::Verbose) continue;
    WriteLine(entry, err, renderer);
  }
}

void WriteRunLog(const std::vector<engine::LogEntry>& log, std::ostream& err, std::string_view renderer) {
  for (const engine::LogEntry& entry : log) WriteLine(entry, err, renderer);
}

}  // namespace korvane_tool
