#pragma once

// The generation worker of "korvane serve": one process per job, started by the server with the
// settings on standard input (apps/korvane/serve_worker_protocol.h). A generation keeps
// process-wide state (the seeded random source, the registered assets, the generator values)
// and cannot be interrupted, so each one runs in a process of its own that the server can kill
// at its deadline without harm to the server or to the next generation.

#include <istream>
#include <ostream>
#include <string>

#include "apps/korvane/serve_posted_assets.h"
#include "apps/korvane/tool_limits.h"

namespace korvane_tool {

// The name the server's settings have in messages, in place of a file name.
inline constexpr const char* kPostedSettingsName = "settings";

// Runs job on the settings read from in and writes its parts to out; the settings may name the
// workbench's asset manifest, assets, and are held to limits. Returns the exit status: 0, kExitBadSettings or
// kExitGenerationFailed (with an "error" part: {"message", "key", "log"}), or 1 when the job is
// unknown or its output could not be made.
int RunServeWorker(const std::string& job, std::istream& in, std::ostream& out,
                   const WorkbenchAssets& assets = {}, const WorkLimits& limits = {});

}  // namespace korvane_tool
