#include "apps/korvane/serve_command.h"

#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "apps/korvane/generate_command.h"
#include "apps/korvane/serve_address.h"
#include "apps/korvane/serve_server.h"
#include "apps/korvane/serve_settings_defaults.h"
#include "apps/korvane/serve_worker.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/settings_schema.h"
#include "library/settings/settings_error.h"
#include "library/settings/work_limits.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;

// Passing an error code makes a missing or unreadable folder count as having no page instead of
// throwing.
bool HasPage(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "index.html", ec);
}

// The page beside the program: in the build tree and in an installed tree.
fs::path FindWebRoot(const fs::path& program) {
  const fs::path folder = program.parent_path();
  // The first candidate with an index.html wins, so a build tree's page is preferred to an
  // installed one.
  for (const fs::path& candidate : {folder / "korvane-web", folder / ".." / "share" / "korvane" / "web"}) {
    if (HasPage(candidate)) return fs::weakly_canonical(candidate);
  }
  return {};
}

}  // namespace

CLI::App* AddServeCommand(CLI::App& app, ServeOptions& options) {
  CLI::App* serve = app.add_subcommand(
      "serve",
      "Serve the web workbench: a page with a form of every setting, live pictures of every storey and "
      "stage, a 3D view of the built dungeon and downloads of the settings, pictures, dumps and glTF. "
      "Listens on the loopback address until interrupted; every generation runs in a process of its own "
      "with a time limit, one at a time per client.");
  serve->add_option("SETTINGS", options.settingsFile, "the settings file (JSON) the page starts from");
  serve->add_option("--port", options.port, "the port to listen on; 0 picks a free one (default 8080)")
      ->check(CLI::Range(0, 65535));
  serve->add_option("--host", options.host,
                    "the address to listen on (default 127.0.0.1; the server has no login, so only open it "
                    "to a network you trust)");
  serve->add_option("--web-root", options.webRoot,
                    "the folder of the page's files (found beside the program)");
  serve
      ->add_option("--max-seconds,--time-limit", options.timeLimitSeconds,
                   "seconds one generation may take before it is stopped (default 20)")
      ->check(CLI::Range(0.01, 3600.0));
  serve
      ->add_option("--max-settings-bytes", options.maxSettingsBytes,
                   "the largest settings a request may post (default 1048576, at most the tool's "
                   "limit for a settings file, 16 MiB)")
      ->check(CLI::Range(std::size_t{64}, static_cast<std::size_t>(kMaxSettingsFileBytes)));
  serve->add_option("--max-floor-positions", options.limits.maxFloorPositions, kMaxFloorPositionsHelp)
      ->check(CLI::Range(std::int64_t{1}, kMaxFloorPositionsCeiling));
  serve
      ->add_option("--max-worker-memory", options.maxWorkerMemoryMiB,
                   "MiB of memory (address space) one generation may use before it fails; 0 for no limit "
                   "(default 4096)")
      ->check(CLI::Range(std::size_t{0}, std::size_t{1} << 24));
  serve->add_option("--worker", options.workerJob, "runs one generation job for the server")->group("");
  serve->add_option(kWorkerAssetsOption, options.workerAssets)->group("");
  serve->add_option(kWorkerAssetsFolderOption, options.workerAssetsFolder)->group("");
  serve->add_option(kWorkerScratchOption, options.workerScratch)->group("");
  return serve;
}

int RunServeCommand(const ServeOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.workerJob.empty()) {
    const int status = RunServeWorker(options.workerJob, std::cin, std::cout,
                                      {options.workerAssets, options.workerAssetsFolder}, options.limits,
                                      options.workerScratch);
    std::cout.flush();
    return status;
  }

  WorkbenchOptions workbench;
  workbench.initialSettings = std::string(kDefaultWorkbenchSettings);
  if (!options.settingsFile.empty()) {
    try {
      ReadSettingsFile(options.settingsFile, {}, options.limits);
    } catch (const SettingsError& e) {
      err << "korvane: " << e.what() << "\n";
      return kExitBadSettings;
    }
    std::ifstream in(options.settingsFile, std::ios::binary);
    workbench.initialSettings.assign(std::istreambuf_iterator<char>(in), {});
    workbench.assets = WorkbenchAssetsOf(workbench.initialSettings, options.settingsFile);
  }
  std::error_code ec;
  workbench.workerExecutable = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    err << "korvane: cannot find the korvane program to run generations: " << ec.message() << "\n";
    return kExitOutputFailed;
  }
  if (!options.webRoot.empty()) {
    if (!HasPage(options.webRoot)) {
      err << "korvane: " << options.webRoot << ": no index.html, not the workbench's folder\n";
      return kExitOutputFailed;
    }
    workbench.webRoot = fs::weakly_canonical(options.webRoot);
  } else {
    workbench.webRoot = FindWebRoot(workbench.workerExecutable);
    if (workbench.webRoot.empty())
      err << "korvane: warning: the workbench page was not found beside the program; only the API is "
             "served\n";
  }

  workbench.schema = SettingsSchemaJson();
  workbench.worker.timeLimit = std::chrono::milliseconds(std::llround(options.timeLimitSeconds * 1000.0));
  workbench.maxSettingsBytes = options.maxSettingsBytes;
  workbench.limits = options.limits;
  workbench.worker.memoryLimit = options.maxWorkerMemoryMiB << 20;
  workbench.totalSlots = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);

  // Interrupts stop the server from a thread of their own, where stopping is safe.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  WorkbenchServer server(std::move(workbench));
  const int port = server.Bind(options.host, options.port);
  if (port < 0) {
    err << "korvane: cannot listen on " << options.host << " port " << options.port << "\n";
    return kExitOutputFailed;
  }
  if (!IsLoopbackAddress(options.host)) {
    err << "korvane: warning: listening on " << options.host
        << ", not the loopback address: anyone who can reach it can run generations\n";
  }
  std::thread([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  }).detach();
  const std::string shownHost =
      options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
  out << "korvane: the workbench is at http://" << shownHost << ":" << port << "/ (Ctrl+C stops it)"
      << std::endl;
  return server.Listen() ? kExitSuccess : kExitOutputFailed;
}

}  // namespace korvane_tool
