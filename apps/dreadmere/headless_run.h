#pragma once

// `dreadmere --headless`: the game without a window, sound or rendering, at a fixed step of
// 1/60 s, fed by the input script and the command line's presses; prints the state summary at
// the end.

#include <optional>

#include "apps/dreadmere/run_options.h"
#include "engine/input_script.h"

namespace Dreadmere {

// The exit status: 0, 1 when a press or the GUI dump failed, 2 for a request it cannot serve.
int RunHeadless(const RunOptions& options, std::optional<engine::ScriptedInput>& script);

}  // namespace Dreadmere
