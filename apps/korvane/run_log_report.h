#pragma once

// The lines a run logged, as the commands show them on standard error: warnings and errors
// normally, information lines too with --verbose, nothing with --quiet. "warning: TEXT", with the
// settings list to fill added to a renderer's line about a piece type without a template
// (renderer: the physical map's kind, empty when there is none).

#include <ostream>
#include <string_view>
#include <vector>

#include "apps/korvane/generate_command.h"
#include "engine/log.h"

namespace korvane_tool {

void ReportRunLog(const std::vector<engine::LogEntry>& log, Verbosity verbosity, std::ostream& err,
                  std::string_view renderer = {});
// Every line, whatever the verbosity (for a run that failed).
void WriteRunLog(const std::vector<engine::LogEntry>& log, std::ostream& err, std::string_view renderer = {});

}  // namespace korvane_tool
