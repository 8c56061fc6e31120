// libFuzzer target for the workbench server's handlers, in-process: any bytes given as a request
// on a connection must get an answer (or none, for bytes that are not a request at all), never a
// crash, an exception escaping, a sanitizer report or a hang. The worker processes are stood in for
// by an answer made here from the posted settings, so that the generation handlers are reached
// with every kind of worker answer; "{id}" in an input stands for the id of a generation made at
// the start and "{host}" for the server's address.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/korvane/serve_server.h"
#include "apps/korvane/serve_worker.h"
#include "apps/korvane/serve_worker_protocol.h"
#include "apps/korvane/settings_schema.h"
#include "engine/log.h"

namespace {

using korvane_tool::EncodeWorkerPart;
using korvane_tool::WorkerOutcome;

std::unique_ptr<korvane_tool::WorkbenchServer> server;
std::string generationId;
std::string host;

std::size_t Hash(std::string_view text) { return std::hash<std::string_view>()(text); }

// A worker's answer to a job: mostly what a real worker answers, sometimes a failure, a refusal
// quoting the settings, or output cut short, as the settings' text decides.
WorkerOutcome FakeWorker(const std::string& job, const std::string& input,
                         const std::vector<std::string>& args) {
  WorkerOutcome outcome;
  outcome.ending = WorkerOutcome::Ending::Exited;
  const std::size_t pick = Hash(input) % 8;
  if (pick == 1) {
    outcome.code = 2;
    outcome.output = EncodeWorkerPart("error", input);
    return outcome;
  }
  if (pick == 2) {
    outcome.code = 3;
    outcome.output = EncodeWorkerPart("error", R"({"message": "generation failed", "key": "", "log": []})");
    return outcome;
  }
  if (pick == 3) {
    outcome.output = EncodeWorkerPart("summary", "{}").substr(0, 5);
    return outcome;
  }
  if (pick == 4) {
    outcome.ending = static_cast<WorkerOutcome::Ending>(1 + Hash(job) % 4);
    outcome.code = 9;
    return outcome;
  }
  if (job == "assets") {
    outcome.output = EncodeWorkerPart("assets", R"({"assets": []})");
  } else if (job == "bundle") {
    outcome.output = EncodeWorkerPart("summary", R"({"seed": 7, "storeys": [], "stages": {}})") +
                     EncodeWorkerPart("settings", input) + EncodeWorkerPart("png:virtual", "\x89PNG") +
                     EncodeWorkerPart("png:virtual:0", "\x89PNG0");
  } else {
    std::filesystem::path scratch;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == korvane_tool::kWorkerScratchOption) scratch = args[i + 1];
    const bool glb = job == "gltf";
    const std::string name = glb ? "dungeon.glb" : "dump.json";
    // Large enough, now and then, to be sent from the file instead of kept.
    std::ofstream(scratch / name, std::ios::binary) << std::string(pick == 5 ? 5000 : 40, glb ? 'g' : 'd');
    outcome.output =
        EncodeWorkerPart(glb ? korvane_tool::kWorkerGlbFilePart : korvane_tool::kWorkerDumpFilePart,
                         pick == 6 ? "../elsewhere" : name);
  }
  return outcome;
}

void Replace(std::string& text, std::string_view from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  engine::Log::SetShownLevel(engine::LogLevel::Error);
  std::string folder = (std::filesystem::temp_directory_path() / "korvane-serve-fuzz-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) abort();
  std::filesystem::create_directories(std::filesystem::path(folder) / "web");
  std::ofstream(std::filesystem::path(folder) / "web" / "index.html")
      << "<!doctype html><script type=\"importmap\">{}</script><p>workbench</p>";
  std::ofstream(std::filesystem::path(folder) / "web" / "workbench.js") << "export {};";

  korvane_tool::WorkbenchOptions options;
  options.webRoot = std::filesystem::path(folder) / "web";
  options.scratchRoot = folder;
  options.schema = korvane_tool::SettingsSchemaJson();
  options.initialSettings = R"({"generator": {}})";
  options.maxSettingsBytes = 4096;
  options.keptBytes = 20000;
  options.runWorker = FakeWorker;
  server = std::make_unique<korvane_tool::WorkbenchServer>(std::move(options));
  const int port = server->Bind("127.0.0.1", 0);
  if (port <= 0) abort();
  host = "127.0.0.1:" + std::to_string(port);
  // The generation the inputs' "{id}" stands for (settings that the fake worker answers in full).
  for (int attempt = 0; attempt < 100 && generationId.empty(); ++attempt) {
    const std::string settings = R"({"generator": {"seed": )" + std::to_string(attempt) + "}}";
    const std::string answer = server->AnswerRaw("POST /api/generate HTTP/1.1\r\nHost: " + host +
                                                 "\r\nContent-Type: application/json\r\nContent-Length: " +
                                                 std::to_string(settings.size()) + "\r\n\r\n" + settings);
    const auto body = nlohmann::json::parse(answer.substr(answer.find("\r\n\r\n") + 4), nullptr, false);
    if (body.is_object() && body.contains("id")) generationId = body["id"];
  }
  if (generationId.empty()) abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string request(reinterpret_cast<const char*>(data), size);
  Replace(request, "{id}", generationId);
  Replace(request, "{host}", host);
  const std::string answer = server->AnswerRaw(request, "127.0.0.1");
  static_cast<void>(answer);
  return 0;
}
