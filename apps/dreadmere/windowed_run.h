#pragma once

// The game in its window: real-time steps paced by the display, or with --frames a fixed step
// of 1/60 s as fast as it goes (for automation, with --screenshot of the last frame).

#include <optional>

#include "apps/dreadmere/run_options.h"
#include "engine/input_script.h"

namespace Dreadmere {

// The exit status: 0, 1 when the window cannot open or a press, screenshot or GUI dump failed,
// 2 for a request it cannot serve.
int RunWindowed(const RunOptions& options, std::optional<engine::ScriptedInput>& script);

}  // namespace Dreadmere
