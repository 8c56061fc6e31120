#pragma once

// The generation worker of "korvane serve": one process per job, started by the server with the
// settings on standard input (apps/korvane/serve_worker_protocol.h). A generation keeps
// process-wide state (the seeded random source, the registered assets, the generator values)
// and cannot be interrupted, so each one runs in a process of its own that the server can kill
// at its deadline without harm to the server or to the next generation.

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "apps/korvane/serve_posted_assets.h"
#include "library/settings/work_limits.h"

namespace korvane_tool {

// The name the server's settings have in messages, in place of a file name.
inline constexpr const char* kPostedSettingsName = "settings";

// The worker's option that names the scratch folder the server made for a dump or glTF job.
inline constexpr const char* kWorkerScratchOption = "--worker-scratch";

// Runs job on the settings read from in and writes its parts to out; the settings may name the
// workbench's asset manifest, assets, and are held to limits. A dump or glTF job writes its file
// into scratch and answers its name (parts kWorkerDumpFilePart, kWorkerGlbFilePart). Returns the
// exit status: 0, kExitBadSettings or kExitGenerationFailed (with an "error" part: {"message",
// "key", "log"}; running out of memory is a generation that failed), or 1 when the job is unknown
// or its output could not be made.
int RunServeWorker(const std::string& job, std::istream& in, std::ostream& out,
                   const WorkbenchAssets& assets = {}, const WorkLimits& limits = {},
                   const std::filesystem::path& scratch = {});

}  // namespace korvane_tool
