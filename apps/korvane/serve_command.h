#pragma once

// "korvane serve [--port N] [--host ADDRESS] [SETTINGS]": the web workbench. Serves the page
// and the API of apps/korvane/serve_server.h on the loopback address unless told otherwise,
// until interrupted. SETTINGS (checked like generate's) is what the page starts from.

#include <optional>
#include <ostream>
#include <string>

#include "apps/korvane/serve_worker_process.h"
#include "library/settings/work_limits.h"

namespace CLI {
class App;
}

namespace korvane_tool {

struct ServeOptions {
  std::string host = "127.0.0.1";
  // 0 picks a free port.
  int port = 8080;
  std::string settingsFile;
  // The page's folder; found beside the program when empty.
  std::string webRoot;
  double timeLimitSeconds = 20;
  std::size_t maxSettingsBytes = std::size_t{1} << 20;
  // The floor-position cap of the generations (--max-floor-positions); the server hands it to
  // every worker.
  WorkLimits limits;
  // Each worker's address space in MiB; 0 for no limit.
  std::size_t maxWorkerMemoryMiB = kDefaultWorkerMemory >> 20;
  // Set for the worker processes the server starts (apps/korvane/serve_worker.h), with the
  // workbench's asset manifest (apps/korvane/serve_posted_assets.h).
  std::string workerJob;
  std::string workerAssets;
  std::string workerAssetsFolder;
  std::string workerScratch;
};

// Adds the "serve" subcommand to the tool's command line, filling options.
CLI::App* AddServeCommand(CLI::App& app, ServeOptions& options);
// Returns the exit status; the address goes to out once the server listens, messages to err.
int RunServeCommand(const ServeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace korvane_tool
