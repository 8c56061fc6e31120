#include "apps/korvane/serve_server.h"

#include <signal.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "apps/korvane/generate_command.h"
#include "apps/korvane/serve_client_slots.h"
#include "apps/korvane/serve_http_server.h"
#include "apps/korvane/serve_page_policy.h"
#include "apps/korvane/serve_request_rules.h"
#include "apps/korvane/serve_request_text.h"
#include "apps/korvane/serve_result_store.h"
#include "apps/korvane/serve_scratch_folder.h"
#include "apps/korvane/serve_streamed_file.h"
#include "apps/korvane/serve_worker.h"
#include "apps/korvane/serve_worker_protocol.h"
#include "library/settings/work_limits.h"

namespace korvane_tool {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr const char* kJson = "application/json";

// An answer that is not the normal one: an HTTP status and the error object.
struct Failure {
  int status = 500;
  ordered_json error;
};

// The three keys match those of the worker's own error part, so the page reads both kinds alike.
// An empty key means that the message is not tied to one setting or parameter.
Failure MakeFailure(int status, const std::string& message, const std::string& key = "",
                    ordered_json log = ordered_json::array()) {
  return Failure{status, ordered_json{{"message", message}, {"key", key}, {"log", std::move(log)}}};
}

// JSON text that never throws: any invalid UTF-8 left in a string is replaced, not refused.
std::string Dumped(const ordered_json& value) {
  return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void Send(httplib::Response& res, const Failure& failure) noexcept {
  res.status = failure.status;
  try {
    res.set_content(Dumped(ordered_json{{"error", failure.error}}), kJson);
  } catch (...) {
    res.status = 500;
    res.set_content(R"({"error":{"message":"internal error","key":"","log":[]}})", kJson);
  }
}

// Answers a request whose handling failed in a way no handler foresaw.
void SendInternalError(httplib::Response& res, std::exception_ptr ep) noexcept {
  std::string message = "internal error";
  try {
    std::rethrow_exception(ep);
  } catch (const std::exception& e) {
    message += std::string(": ") + e.what();
  } catch (...) {
  }
  try {
    Send(res, MakeFailure(500, ShownText(message, 1000)));
  } catch (...) {
    Send(res, Failure{500, ordered_json::object()});
  }
}

std::string Seconds(std::chrono::milliseconds limit) {
  const double seconds = static_cast<double>(limit.count()) / 1000.0;
  // to_string writes six decimals, which are cut back: 1500 ms gives "1.500000" and then "1.5",
  // while 30000 ms gives "30.000000", "30." and then "30". The point stops the erasing, so the
  // zero of "30" stays.
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Requests pass this test before their stage goes into a part, job or file name, so only these
// three words get there.
bool IsStage(const std::string& stage) {
  return stage == "virtual" || stage == "interpreted" || stage == "built";
}

std::string PageText(const std::filesystem::path& webRoot) {
  if (webRoot.empty()) return "";
  std::ifstream in(webRoot / "index.html", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Attach(httplib::Response& res, const std::string& fileName) {
  // The name goes between the quotes as it is, so it must hold no quote or line break.
  res.set_header("Content-Disposition", "attachment; filename=\"" + fileName + "\"");
}

}  // namespace

class WorkbenchServer::Routes {
 public:
  explicit Routes(WorkbenchOptions options)
      : options_(std::move(options)),
        slots_(options_.totalSlots),
        store_(options_.keptGenerations, options_.keptBytes),
        http_(options_.connections) {
    // A worker that exits before reading all of its input must not end the server.
    signal(SIGPIPE, SIG_IGN);
    http_.set_payload_max_length(options_.maxSettingsBytes);
    http_.set_default_headers(
        {{"X-Content-Type-Options", "nosniff"},
         {"Cache-Control", "no-store"},
         {"Content-Security-Policy", ContentSecurityPolicy(PageText(options_.webRoot))}});
    // The error handler runs outside the library's guard of the handlers: nothing may escape it.
    http_.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
      try {
        OnError(req, res);
      } catch (...) {
        SendInternalError(res, std::current_exception());
      }
    });
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
      SendInternalError(res, ep);
    });
    http_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      try {
        std::optional<RequestRefusal> refusal = CheckRequestSource(req, served_);
        if (!refusal) refusal = CheckRequestText(req);
        if (refusal) {
          Send(res, MakeFailure(refusal->status, refusal->message, refusal->key));
          return httplib::Server::HandlerResponse::Handled;
        }
      } catch (...) {
        SendInternalError(res, std::current_exception());
        return httplib::Server::HandlerResponse::Handled;
      }
      return httplib::Server::HandlerResponse::Unhandled;
    });
    if (!options_.webRoot.empty()) http_.set_mount_point("/", options_.webRoot.string());
    http_.set_file_extension_and_mimetype_mapping("js", "text/javascript");

    http_.Get("/api/limits", [this](const httplib::Request&, httplib::Response& res) { Limits(res); });
    http_.Get("/api/schema", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(options_.schema, kJson);
    });
    http_.Get("/api/settings/initial", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(options_.initialSettings, kJson);
    });
    http_.Get("/api/assets",
              [this](const httplib::Request& req, httplib::Response& res) { Assets(req, res); });
    http_.Post("/api/generate",
               [this](const httplib::Request& req, httplib::Response& res) { Generate(req, res); });
    http_.Get(R"(/api/generations/([A-Za-z0-9]+))",
              [this](const httplib::Request& req, httplib::Response& res) {
                const auto header = Stored(req.matches[1], res);
                if (header) res.set_content(SummaryWithId(req.matches[1], header->summary), kJson);
              });
    http_.Get(R"(/api/generations/([A-Za-z0-9]+)/settings)",
              [this](const httplib::Request& req, httplib::Response& res) { Settings(req, res); });
    http_.Get(R"(/api/generations/([A-Za-z0-9]+)/png)",
              [this](const httplib::Request& req, httplib::Response& res) { Picture(req, res); });
    http_.Get(R"(/api/generations/([A-Za-z0-9]+)/dump)",
              [this](const httplib::Request& req, httplib::Response& res) { Made(req, res, true); });
    http_.Get(R"(/api/generations/([A-Za-z0-9]+)/gltf)",
              [this](const httplib::Request& req, httplib::Response& res) { Made(req, res, false); });
  }

  GuardedHttpServer& Http() { return http_; }
  // The address requests must name (set before the server listens).
  void Serve(ServedAddress served) { served_ = std::move(served); }

 private:
  void OnError(const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;
    if (GuardedHttpServer::RequestTimedOut()) {
      Send(res, MakeFailure(408, http_.TimedOutMessage()));
    } else if (res.status == 413) {
      Send(res, MakeFailure(413, "the settings are larger than the limit of " +
                                     std::to_string(options_.maxSettingsBytes) + " bytes"));
    } else if (res.status == 404) {
      const bool page = req.path == "/" || req.path == "/index.html";
      Send(res, MakeFailure(404, page && options_.webRoot.empty()
                                     ? "the workbench page's files were not found beside the korvane program"
                                     : "nothing at " + ShownText(req.path)));
    } else {
      Send(res, MakeFailure(res.status, "the request was refused (HTTP " + std::to_string(res.status) + ")"));
    }
  }

  void Limits(httplib::Response& res) {
    const ordered_json limits{
        {"maxSettingsBytes", options_.maxSettingsBytes},
        {"timeLimitSeconds", static_cast<double>(options_.worker.timeLimit.count()) / 1000.0},
        {"maxMapSide", kMaxMapSide},
        {"maxStoreys", kMaxStoreys},
        {"maxTotalFloorPositions", options_.limits.maxFloorPositions},
        {"maxBspSplits", kMaxBspSplits},
        {"generationsPerClient", 1},
        {"generationsAtOnce", options_.totalSlots}};
    res.set_content(Dumped(limits), kJson);
  }

  // Runs one worker job for the client, or says why not.
  std::variant<std::vector<WorkerPart>, Failure> RunJob(const httplib::Request& req, const std::string& job,
                                                        const std::string& settings,
                                                        const std::filesystem::path& scratch = {}) {
    ClientSlots::Refusal refusal = ClientSlots::Refusal::None;
    const ClientSlots::Slot slot = slots_.TryAcquire(req.remote_addr, &refusal);
    if (!slot) {
      return MakeFailure(429, refusal == ClientSlots::Refusal::ClientBusy
                                  ? "a generation of this client is still running: one runs at a time per "
                                    "client, try again when it has finished"
                                  : "the server is running " + std::to_string(options_.totalSlots) +
                                        " generations already: try again shortly");
    }
    std::vector<std::string> arguments = WorkerAssetArguments(options_.assets);
    arguments.insert(arguments.end(),
                     {"--max-floor-positions", std::to_string(options_.limits.maxFloorPositions)});
    if (!scratch.empty()) arguments.insert(arguments.end(), {kWorkerScratchOption, scratch.string()});
    const WorkerOutcome outcome = options_.runWorker ? options_.runWorker(job, settings, arguments)
                                                     : RunWorkerProcess(options_.workerExecutable, job,
                                                                        settings, options_.worker, arguments);
    using Ending = WorkerOutcome::Ending;
    switch (outcome.ending) {
      case Ending::TimedOut:
        return MakeFailure(504, "the generation took longer than the limit of " +
                                    Seconds(options_.worker.timeLimit) + " s and was stopped");
      case Ending::OutputTooLarge:
        return OutputTooLarge();
      case Ending::Crashed:
        return MakeFailure(500, "the generation worker ended on signal " + std::to_string(outcome.code));
      case Ending::NotStarted:
        return MakeFailure(500, "the generation worker could not be started: " + outcome.errorText);
      case Ending::Exited:
        break;
    }
    auto parts = DecodeWorkerParts(outcome.output);
    if (!parts) return MakeFailure(500, "the generation worker's answer was cut short");
    if (outcome.code != kExitSuccess) {
      const WorkerPart* error = FindWorkerPart(*parts, "error");
      const int status = outcome.code == kExitBadSettings        ? 400
                         : outcome.code == kExitGenerationFailed ? 422
                                                                 : 500;
      if (!error)
        return MakeFailure(status,
                           "the generation worker failed with status " + std::to_string(outcome.code));
      ordered_json parsed = ordered_json::parse(error->bytes, nullptr, false);
      if (parsed.is_discarded()) return MakeFailure(status, error->bytes);
      return Failure{status, std::move(parsed)};
    }
    return std::move(*parts);
  }

  Failure OutputTooLarge() const {
    return MakeFailure(500, "the generation's output was larger than the limit of " +
                                std::to_string(options_.worker.outputLimit) + " bytes");
  }

  void Assets(const httplib::Request& req, httplib::Response& res) {
    {
      // The lock covers the look at the cache but not the worker's run, so other requests are not
      // held up behind it. Two early requests may therefore both run a worker, and the later
      // answer replaces the earlier one.
      std::lock_guard lock(assetsMutex_);
      if (assets_) {
        res.set_content(*assets_, kJson);
        return;
      }
    }
    auto ran = RunJob(req, std::string(worker_jobs::kAssets), "");
    if (auto* failure = std::get_if<Failure>(&ran)) return Send(res, *failure);
    const WorkerPart* part = FindWorkerPart(std::get<std::vector<WorkerPart>>(ran), "assets");
    if (!part) return Send(res, MakeFailure(500, "the asset list was missing"));
    std::lock_guard lock(assetsMutex_);
    // Failures return before this point and are not cached, so the next request tries again. Once
    // set, the list stays the same for the life of the server.
    assets_ = part->bytes;
    res.set_content(*assets_, kJson);
  }

  void Generate(const httplib::Request& req, httplib::Response& res) {
    if (const auto bad = FirstInvalidUtf8(req.body))
      return Send(res,
                  MakeFailure(400, "the settings are not valid UTF-8 at " + LineAndColumn(req.body, *bad)));
    // Every other check of the settings, down to the JSON syntax, is the tool's own, made by the worker.
    auto ran = RunJob(req, std::string(worker_jobs::kBundle), req.body);
    if (auto* failure = std::get_if<Failure>(&ran)) return Send(res, *failure);
    StoredGeneration generation;
    for (WorkerPart& part : std::get<std::vector<WorkerPart>>(ran)) {
      if (part.name == "summary")
        generation.summary = std::move(part.bytes);
      else if (part.name == "settings")
        generation.settings = std::move(part.bytes);
      else
        generation.parts.emplace(std::move(part.name), std::move(part.bytes));
    }
    if (generation.summary.empty())
      return Send(res, MakeFailure(500, "the generation's summary was missing"));
    const std::string summary = generation.summary;
    const std::string id = store_.Add(std::move(generation));
    res.set_content(SummaryWithId(id, summary), kJson);
  }

  static std::string SummaryWithId(const std::string& id, const std::string& summary) {
    ordered_json answer{{"id", id}};
    const ordered_json parsed = ordered_json::parse(summary);
    for (const auto& [key, value] : parsed.items()) answer[key] = value;
    return Dumped(answer);
  }

  // Sends the 404 itself, so a caller that gets nullopt must return without writing to res. The
  // lookup also marks the generation as just used, which puts it last in line for eviction.
  std::optional<StoredGeneration> Stored(const std::string& id, httplib::Response& res) {
    auto header = store_.Header(id);
    if (!header)
      Send(res, MakeFailure(404, "no generation \"" + id + "\" is kept (the server keeps the latest " +
                                     std::to_string(options_.keptGenerations) + "): generate again"));
    return header;
  }

  static std::string SeedOf(const StoredGeneration& generation) {
    // The seed only serves to name downloads, so a summary that cannot be read gives "0" instead
    // of failing the request.
    const json summary = json::parse(generation.summary, nullptr, false);
    return summary.is_object() && summary.contains("seed") ? summary["seed"].dump() : "0";
  }

  void Settings(const httplib::Request& req, httplib::Response& res) {
    const auto header = Stored(req.matches[1], res);
    if (!header) return;
    Attach(res, "korvane-settings-" + SeedOf(*header) + ".json");
    res.set_content(header->settings, kJson);
  }

  void Picture(const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    const std::string stage = req.get_param_value("stage");
    if (!IsStage(stage))
      return Send(
          res,
          MakeFailure(400, "stage must be virtual, interpreted or built, found \"" + ShownText(stage) + "\"",
                      "stage"));
    std::string name = "png:" + stage;
    if (req.has_param("storey")) {
      const std::string storey = req.get_param_value("storey");
      if (storey.empty() || storey.size() > 4 || storey.find_first_not_of("0123456789") != std::string::npos)
        return Send(res,
                    MakeFailure(400, "storey must be a storey number, found \"" + ShownText(storey) + "\"",
                                "storey"));
      name += ":" + storey;
    }
    const auto header = Stored(id, res);
    if (!header) return;
    const auto png = store_.Part(id, name);
    if (!png)
      return Send(
          res, MakeFailure(
                   404, "generation " + id + " has no picture of the " + stage + " stage" +
                            (req.has_param("storey") ? " for storey " + req.get_param_value("storey") : "")));
    Attach(res, "korvane-" + SeedOf(*header) + "-" + stage + ".png");
    res.set_content(*png, "image/png");
  }

  // A dump or the glTF: made by a worker the first time, then kept while it is small enough.
  void Made(const httplib::Request& req, httplib::Response& res, bool dump) {
    const std::string id = req.matches[1];
    std::string job = std::string(worker_jobs::kGltf);
    if (dump) {
      const std::string stage = req.get_param_value("stage");
      if (!IsStage(stage))
        return Send(
            res, MakeFailure(
                     400, "stage must be virtual, interpreted or built, found \"" + ShownText(stage) + "\"",
                     "stage"));
      job = std::string(worker_jobs::kDumpPrefix) + stage;
    }
    const auto header = Stored(id, res);
    if (!header) return;
    const std::string fileName =
        "korvane-" + SeedOf(*header) +
        (dump ? "-" + job.substr(worker_jobs::kDumpPrefix.size()) + ".json" : ".glb");
    const char* type = dump ? kJson : "model/gltf-binary";
    if (auto kept = store_.Part(id, job)) {
      Attach(res, fileName);
      res.set_content(std::move(*kept), type);
      return;
    }
    // The worker writes the file into a folder of the server's, which goes when this answer has
    // taken the file, whatever became of the worker.
    const ScratchFolder scratch(scratchRoot_);
    auto ran = RunJob(req, job, header->settings, scratch.Path());
    if (auto* failure = std::get_if<Failure>(&ran)) return Send(res, *failure);
    auto& parts = std::get<std::vector<WorkerPart>>(ran);
    const WorkerPart* made = FindWorkerPart(parts, dump ? kWorkerDumpFilePart : kWorkerGlbFilePart);
    if (!made || made->bytes.empty() || made->bytes.find('/') != std::string::npos || made->bytes == "..")
      return Send(res, MakeFailure(500, "the worker's answer was missing"));
    const auto file = StreamedFile::Open(scratch.Path() / made->bytes);
    if (!file) return Send(res, MakeFailure(500, "the worker's file was missing"));
    if (file->Size() > options_.worker.outputLimit) return Send(res, OutputTooLarge());
    Attach(res, fileName);
    if (file->Size() <= store_.PartLimit()) {
      auto bytes = file->ReadAll();
      if (!bytes) return Send(res, MakeFailure(500, "the worker's file could not be read"));
      store_.AddPart(id, job, *bytes);
      res.set_content(std::move(*bytes), type);
    } else {
      file->Answer(res, type);
    }
  }

  WorkbenchOptions options_;
  std::filesystem::path scratchRoot_ =
      options_.scratchRoot.empty() ? std::filesystem::temp_directory_path() : options_.scratchRoot;
  ServedAddress served_;
  ClientSlots slots_;
  ResultStore store_;
  std::mutex assetsMutex_;
  std::optional<std::string> assets_;
  GuardedHttpServer http_;
};

WorkbenchServer::WorkbenchServer(WorkbenchOptions options)
    : routes_(std::make_unique<Routes>(std::move(options))) {}
// Defined here because unique_ptr needs the complete Routes type to delete it, and the header only
// declares that type.
WorkbenchServer::~WorkbenchServer() = default;

int WorkbenchServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? routes_->Http().bind_to_any_port(host)
                              : (routes_->Http().bind_to_port(host, port) ? port : -1);
  if (bound > 0) {
    routes_->Http().WidenBacklog();
    routes_->Serve({host, bound});
  }
  return bound;
}

bool WorkbenchServer::Listen() { return routes_->Http().listen_after_bind(); }
std::string WorkbenchServer::AnswerRaw(std::string_view request, const std::string& remoteAddress) {
  return routes_->Http().AnswerRaw(request, remoteAddress);
}
void WorkbenchServer::Stop() { routes_->Http().stop(); }

}  // namespace korvane_tool
