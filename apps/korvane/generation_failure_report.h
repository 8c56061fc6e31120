#pragma once

// The commands' common handling of a run that does not get to its output: a refused settings
// file (exit 2, the message names file and key), a generation that stopped or failed and a build
// that placed nothing (exit 3, after the lines the engine logged up to then, whatever the
// verbosity), and a run out of memory (exit 3; naming the asset file when reading one).

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/log.h"

namespace korvane_tool {

// Runs run(failureLog); on one of those failures writes its report to err and returns the exit
// status, else nothing. run fills failureLog with the lines logged before a generation error.
std::optional<int> RunReportingFailures(const std::function<void(std::vector<engine::LogEntry>&)>& run,
                                        std::ostream& err);

}  // namespace korvane_tool
