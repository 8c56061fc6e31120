#pragma once

// The workbench's HTTP server: the page's files and a small JSON API over the tool. Every
// generation runs in a worker process of its own with a deadline (serve_worker_process.h), one
// at a time per client; the generations are kept by id (serve_result_store.h) so that the page
// can fetch their pictures, dumps, glTF and settings.
//
// Only the server's own page may drive it (serve_request_rules.h): a request must name the
// server's address as its Host (421), come from no other site's page (403) and, when it changes
// anything, post JSON (415); every answer carries the page's Content-Security-Policy
// (serve_page_policy.h) and no CORS header.
//
// API (every error is {"error": {"message", "key", "log"}} with the tool's own message):
//   GET  /api/limits                      the limits below and the tool's map-size limits
//   GET  /api/schema                      the settings field table
//   GET  /api/assets                      the built-in assets and the manifest's by resource path,
//                                         each with its kinds and a small picture (a data: PNG)
//   GET  /api/settings/initial            the settings the page starts from
//   POST /api/generate                    settings JSON -> summary, log, stages, metrics and an id;
//                                         400 refused, 413 too large, 422 generation failed,
//                                         429 busy, 504 over the time limit
//   GET  /api/generations/ID              that summary again
//   GET  /api/generations/ID/settings     the settings that make it again (seed pinned)
//   GET  /api/generations/ID/png?stage=S[&storey=N]   the tool's picture, or one storey of it
//   GET  /api/generations/ID/dump?stage=S the dump exactly as "korvane generate --dump S"
//   GET  /api/generations/ID/gltf         the binary glTF exactly as "korvane export"
// (dumps and glTF too large to keep are sent from the worker's file as it is read).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/korvane/serve_address.h"
#include "apps/korvane/serve_http_server.h"
#include "apps/korvane/serve_posted_assets.h"
#include "apps/korvane/serve_worker_process.h"
#include "library/settings/work_limits.h"

namespace korvane_tool {

struct WorkbenchOptions {
  // The korvane program that runs the workers.
  std::filesystem::path workerExecutable;
  // The page's files; empty when they were not found (the API still works).
  std::filesystem::path webRoot;
  // The settings the page starts from (JSON text).
  std::string initialSettings;
  // The settings field table (JSON text).
  std::string schema;
  WorkerLimits worker;
  // The asset manifest that the initial settings name, which posted settings may name too.
  WorkbenchAssets assets;
  std::size_t maxSettingsBytes = std::size_t{1} << 20;
  // The floor-position cap every worker holds the settings to.
  WorkLimits limits;
  // Generations running at once over all clients.
  std::size_t totalSlots = 4;
  std::size_t keptGenerations = 32;
  std::size_t keptBytes = std::size_t{512} << 20;
  // Deadlines and counts of the connections (serve_http_server.h).
  ConnectionLimits connections;
  // Where the workers' scratch folders go; the system's temporary folder when empty.
  std::filesystem::path scratchRoot;
  // Runs a worker job in place of a worker process when set (the fuzz target's stand-in).
  std::function<WorkerOutcome(const std::string& job, const std::string& input,
                              const std::vector<std::string>& arguments)>
      runWorker;
};

class WorkbenchServer {
 public:
  explicit WorkbenchServer(WorkbenchOptions options);
  ~WorkbenchServer();
  WorkbenchServer(const WorkbenchServer&) = delete;
  WorkbenchServer& operator=(const WorkbenchServer&) = delete;

  // The bound port (port 0 picks a free one), or -1 when the address cannot be bound.
  int Bind(const std::string& host, int port);
  // Serves until Stop; false when it could not.
  bool Listen();
  void Stop();
  // Answers one request given as its bytes, as if from a connection of remoteAddress, with no
  // socket (the tests and the fuzz target use it; the server's address is the one bound).
  std::string AnswerRaw(std::string_view request, const std::string& remoteAddress = "127.0.0.1");

 private:
  class Routes;
  std::unique_ptr<Routes> routes_;
};

}  // namespace korvane_tool
