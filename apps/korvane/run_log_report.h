#pragma once

// The lines a run logged, as the commands show them on standard error: warnings and errors
// normally, information lines too with --verbose, nothing with --quiet. "warning: TEXT".

#include <ostream>
#include <vector>

#include "apps/korvane/generate_command.h"
#include "engine/log.h"

namespace korvane_tool {

void ReportRunLog(const std::vector<engine::LogEntry>& log, Verbosity verbosity, std::ostream& err);

}  // namespace korvane_tool
