// The workbench server passing a large dump on to a client: sent from the worker's file as it is
// read (a file over the kept-part limit) against read whole into the server first (a kept-part
// limit above the file's size), for the same 256 MiB file. The worker is stood in for by one that
// writes the file; the client counts what arrives and keeps nothing. Counters: the process's peak
// resident memory over the run (MiB; peaks are reset first) and the file's size.

#include <benchmark/benchmark.h>

#include <httplib.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/korvane/serve_server.h"
#include "apps/korvane/serve_worker.h"
#include "apps/korvane/serve_worker_protocol.h"

namespace {

using namespace korvane_tool;

constexpr std::size_t kFileBytes = std::size_t{256} << 20;

WorkerOutcome WriteLargeDump(const std::string& job, const std::string& input,
                             const std::vector<std::string>& args) {
  WorkerOutcome outcome;
  outcome.ending = WorkerOutcome::Ending::Exited;
  if (job == "bundle") {
    outcome.output = EncodeWorkerPart("summary", R"({"seed": 1})") + EncodeWorkerPart("settings", input);
    return outcome;
  }
  std::string scratch;
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == kWorkerScratchOption) scratch = args[i + 1];
  std::ofstream file(scratch + "/dump.json", std::ios::binary);
  const std::string block(1 << 20, 'd');
  for (std::size_t written = 0; written < kFileBytes; written += block.size()) file << block;
  outcome.output = EncodeWorkerPart(kWorkerDumpFilePart, "dump.json");
  return outcome;
}

// The peak resident memory since the last reset, in MiB.
double PeakMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_ServeLargeDump(benchmark::State& state) {
  const bool streamed = state.range(0) == 1;
  WorkbenchOptions options;
  options.runWorker = WriteLargeDump;
  // Parts up to a tenth of the kept bytes are read whole and kept.
  options.keptBytes = streamed ? std::size_t{1} << 20 : 20 * kFileBytes;
  auto server = std::make_unique<WorkbenchServer>(std::move(options));
  const int port = server->Bind("127.0.0.1", 0);
  std::thread serving([&] { server->Listen(); });
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(std::chrono::seconds(120));
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeak();
    // A generation of its own each time, so that nothing kept is sent instead.
    const std::string fresh =
        nlohmann::json::parse(client.Post("/api/generate", "{}", "application/json")->body)["id"];
    state.ResumeTiming();
    std::size_t received = 0;
    const auto answer =
        client.Get("/api/generations/" + fresh + "/dump?stage=built", [&](const char*, std::size_t length) {
          received += length;
          return true;
        });
    if (!answer || answer->status != 200 || received != kFileBytes)
      state.SkipWithError("the dump was not sent whole");
    peak = std::max(peak, PeakMiB());
  }
  state.counters["peak_rss_mib"] = peak;
  state.counters["file_mib"] = static_cast<double>(kFileBytes >> 20);
  server->Stop();
  serving.join();
}
BENCHMARK(BM_ServeLargeDump)
    ->ArgName("streamed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
