#include "apps/korvane/batch_command.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/korvane/generation_failure_report.h"
#include "apps/korvane/parent_death.h"
#include "apps/korvane/progress_bar.h"
#include "apps/korvane/settings_file.h"
#include "base/atomic_file_writer.h"
#include "library/batch/metrics_json.h"
#include "library/metric_table.h"
#include "library/settings/settings_error.h"
#include "library/storey_metrics.h"

namespace korvane_tool {
namespace {

using Clock = std::chrono::steady_clock;

struct Worker {
  pid_t pid = -1;
  std::int64_t task = 0;
  std::int32_t seed = 0;
  int fd = -1;
  std::string received;
  Clock::time_point started;
  bool timedOut = false;
};

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reduces captured error output to one message for the JSON line: "note\nkorvane: no room\n"
// becomes "no room". The 9 is the length of "korvane: ".
std::string LastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const auto at = text.rfind('\n');
  std::string line = at == std::string::npos ? text : text.substr(at + 1);
  if (line.rfind("korvane: ", 0) == 0) line = line.substr(9);
  return line;
}

// The work of one seed in its worker process; returns the result line (batch_rows.h).
std::string RunSeed(ToolSettings& settings, const BatchOptions& options, std::int32_t seed,
                    const std::string& fileSuffix) {
  const auto started = Clock::now();
  nlohmann::ordered_json line;
  line["seed"] = seed;
  std::ostringstream err;
  GenerateOptions generate;
  generate.seed = seed;
  generate.dump = options.dump;
  generate.legend = options.legend;
  generate.scale = options.scale;
  generate.verbosity = Verbosity::Quiet;
  const auto file = [&](const char* extension) {
    return *options.outDir / ("seed-" + std::to_string(seed) + fileSuffix + extension);
  };
  if (options.outDir && options.dump) generate.out = file(".json");
  if (options.outDir && options.png) generate.png = file(".png");
  ApplySeedOverride(settings, seed);

  korvane::DungeonMetrics statistics;
  std::optional<std::string> outputError;
  const bool writes = generate.out || generate.png;
  // Written as the generation hands them over (a built dump streams from the built scene).
  const ProductsWriter writeFiles = [&](const GenerationProducts& products) {
    if (!writes) return;
    try {
      std::ostringstream ignored;
      WriteProducts(products, generate, ignored);
    } catch (const base::OutputFileError& e) {
      outputError = e.what();
    }
  };
  const std::optional<int> failed = RunReportingFailures(
      [&](std::vector<engine::LogEntry>& failureLog) {
        // The figures are those of the storeys as generated, before any interpretation.
        const bool driverRun = generate.dump && *generate.dump != "virtual";
        GenerateOptions virtualOnly;
        ProduceGeneration(settings, virtualOnly, failureLog, nullptr,
                          [&](const GenerationProducts& generated) {
                            statistics = korvane::MeasureStoreys(generated.result.storeys);
                            if (!driverRun) writeFiles(generated);
                          });
        if (driverRun) ProduceGeneration(settings, generate, failureLog, nullptr, writeFiles);
      },
      err);
  if (failed) {
    line["error"] = LastLine(err.str());
    return line.dump() + "\n";
  }
  if (outputError) {
    line["error"] = *outputError;
    line["output"] = true;
    return line.dump() + "\n";
  }
  line["metrics"] = MetricsJson(statistics);
  if (options.times) line["seconds"] = std::chrono::duration<double>(Clock::now() - started).count();
  return line.dump() + "\n";
}

// The settings file's text, for the sweeps to set their values in.
struct SweepSource {
  std::string text;
  std::string file;
};

Worker Start(ToolSettings& settings, const SweepSource& source, const BatchOptions& options,
             std::int64_t task, std::ostream& out, std::ostream& err) {
  const std::int64_t seeds = std::int64_t{options.to} - options.from + 1;
  const auto seed = static_cast<std::int32_t>(options.from + task % seeds);
  int fds[2];
  if (::pipe(fds) != 0)
    throw base::OutputFileError(std::string("cannot make a pipe: ") + std::strerror(errno));
  out.flush();
  err.flush();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw base::OutputFileError(std::string("cannot start a worker process: ") + std::strerror(errno));
  }
  if (pid == 0) {
    EndWithParent(parent);
    ::close(fds[0]);
    std::string line;
    try {
      if (options.sweeps.empty()) {
        line = RunSeed(settings, options, seed, "");
      } else {
        const std::int64_t point = task / seeds;
        ToolSettings swept = ParseSettings(
            SweptSettingsText(source.text, source.file, options.sweeps, SweepPoint(options.sweeps, point)),
            source.file, {}, options.limits);
        CheckStageSections(swept);
        line = RunSeed(swept, options, seed, "-" + std::to_string(point));
      }
    } catch (const std::exception& e) {
      line = nlohmann::json{{"seed", seed}, {"error", e.what()}}.dump() + "\n";
    }
    ::_exit(WriteAll(fds[1], line) ? 0 : 1);
  }
  ::close(fds[1]);
  Worker worker;
  worker.pid = pid;
  worker.task = task;
  worker.seed = seed;
  worker.fd = fds[0];
  worker.started = Clock::now();
  return worker;
}

// The line of a finished worker.
std::string Finish(Worker& worker, double maxSeconds) {
  ::close(worker.fd);
  int status = 0;
  while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
  }
  const auto failure = [&](const std::string& why) {
    return nlohmann::json{{"seed", worker.seed}, {"error", why}}.dump() + "\n";
  };
  // Tested before the signal, because a worker stopped at the limit was killed by SIGKILL and
  // would otherwise be reported as ended by signal 9.
  if (worker.timedOut) {
    std::ostringstream limit;
    limit << maxSeconds;
    return failure("generation failed: stopped after the limit of " + limit.str() +
                   " seconds (--max-seconds)");
  }
  if (WIFSIGNALED(status))
    return failure("the worker process ended by signal " + std::to_string(WTERMSIG(status)));
  // RunSeed ends its line with a newline, and JSON escapes newlines inside strings, so a missing
  // one at the end means the result was cut off.
  if (worker.received.empty() || worker.received.back() != '\n')
    return failure("the worker process sent no result");
  return worker.received;
}

}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> ParseSeedRange(const std::string& text,
                                                                    std::string& problem) {
  const auto dots = text.find("..");
  const auto number = [&](const std::string& part, std::int32_t& value) {
    if (part.empty()) return false;
    std::size_t used = 0;
    try {
      const long long v = std::stoll(part, &used);
      // Parsing in 64 bits lets 3000000000 be read and then refused by range; still larger numbers
      // make stoll throw. The used check refuses trailing text such as "7x".
      if (used != part.size() || v < INT32_MIN || v > INT32_MAX) return false;
      value = static_cast<std::int32_t>(v);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  };
  std::int32_t from = 0, to = 0;
  if (dots == std::string::npos || !number(text.substr(0, dots), from) ||
      !number(text.substr(dots + 2), to)) {
    problem = "--seeds: expected FROM..TO with two 32-bit integers, found \"" + text + "\"";
    return std::nullopt;
  }
  if (from > to) {
    problem = "--seeds: FROM must not be greater than TO, found \"" + text + "\"";
    return std::nullopt;
  }
  return std::make_pair(from, to);
}

int RunBatchCommand(const BatchOptions& options, std::ostream& out, std::ostream& err) {
  const std::int64_t seeds = std::int64_t{options.to} - options.from + 1;
  // Everything that can be refused is refused before the first seed runs: with sweeps, the
  // settings at the first value of every key and at each key's last value.
  std::optional<ToolSettings> settings;
  SweepSource source;
  const std::optional<int> refused = RunReportingFailures(
      [&](std::vector<engine::LogEntry>&) {
        if (options.sweeps.empty()) {
          settings.emplace(ReadSettingsFile(options.settingsFile, {}, options.limits));
          CheckStageSections(*settings);
          return;
        }
        SettingsFileText read = ReadSettingsFileText(options.settingsFile);
        source = {std::move(read.text), std::move(read.file)};
        for (const std::vector<std::int64_t>& point : CheckedPoints(options.sweeps)) {
          settings.reset();
          settings.emplace(ParseSettings(SweptSettingsText(source.text, source.file, options.sweeps, point),
                                         source.file, {}, options.limits));
          CheckStageSections(*settings);
        }
      },
      err);
  if (refused) return *refused;
  std::string problem;
  const std::optional<std::int64_t> points = CheckedSweepPoints(options.sweeps, problem);
  if (!points) {
    err << "korvane: " << problem << "\n";
    return kExitBadSettings;
  }
  const std::int64_t tasks = *points * seeds;
  const auto valuesOf = [&](std::int64_t task) {
    std::vector<nlohmann::ordered_json> values;
    const std::vector<std::int64_t> point = SweepPoint(options.sweeps, task / seeds);
    for (std::size_t k = 0; k < options.sweeps.size(); ++k)
      values.push_back(options.sweeps[k].ValueAt(point[k]));
    return values;
  };
  BatchColumns columns;
  for (const SweepAxis& axis : options.sweeps) columns.sweepKeys.push_back(axis.key);
  columns.metrics = options.metrics.empty() ? korvane::metric_table::DefaultNames() : options.metrics;
  columns.times = options.times;
  GenerateOptions pictures;
  pictures.png = options.png ? std::optional<std::filesystem::path>("seed.png") : std::nullopt;
  pictures.legend = options.legend;
  pictures.dump = options.dump;
  if (const auto refusal = LegendRefusal(pictures, *settings)) {
    err << "korvane: " << *refusal << "\n";
    return kExitBadSettings;
  }
  if (options.outDir) {
    std::error_code ec;
    std::filesystem::create_directories(*options.outDir, ec);
    if (!std::filesystem::is_directory(*options.outDir)) {
      err << "korvane: cannot write " << options.outDir->string() << ": not a folder that can be made\n";
      return kExitOutputFailed;
    }
  }

  ProgressBar progress(options.progress && options.verbosity != Verbosity::Quiet, false);
  if (options.format == BatchFormat::Csv) out << CsvHeader(columns);
  std::int64_t next = 0;
  std::int64_t printed = 0;
  std::map<std::int64_t, std::string> lines;
  std::vector<Worker> workers;
  bool anyFailed = false, outputFailed = false;
  const int jobs = options.jobs < 1 ? 1 : options.jobs;
  try {
    while (printed < tasks) {
      while (next < tasks && static_cast<int>(workers.size()) < jobs)
        workers.push_back(Start(*settings, source, options, next++, out, err));
      std::vector<pollfd> fds;
      for (const Worker& w : workers) fds.push_back({w.fd, POLLIN, 0});
      ::poll(fds.data(), fds.size(), 200);
      for (std::size_t i = workers.size(); i-- > 0;) {
        Worker& w = workers[i];
        bool ended = false;
        if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
          char buffer[4096];
          const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
          if (n > 0)
            w.received.append(buffer, static_cast<std::size_t>(n));
          else if (n == 0 || errno != EINTR)
            ended = true;
        }
        if (!ended && options.maxSeconds > 0 &&
            std::chrono::duration<double>(Clock::now() - w.started).count() > options.maxSeconds) {
          ::kill(w.pid, SIGKILL);
          w.timedOut = true;
          ended = true;
        }
        if (!ended) continue;
        const std::string line = Finish(w, options.maxSeconds);
        auto parsed = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("seed"))
          parsed = nlohmann::ordered_json{{"seed", w.seed}, {"error", "the worker process sent no result"}};
        if (parsed.contains("error")) {
          anyFailed = true;
          if (parsed.contains("output")) outputFailed = true;
        }
        lines[w.task] = BatchRow(parsed, valuesOf(w.task), columns, options.format, options.where);
        workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
      }
      while (!lines.empty() && lines.begin()->first == printed) {
        out << lines.begin()->second;
        lines.erase(lines.begin());
        ++printed;
      }
      out.flush();
      progress.Set("seed " + std::to_string(printed) + " of " + std::to_string(tasks),
                   static_cast<double>(printed) / static_cast<double>(tasks));
    }
  } catch (const base::OutputFileError& e) {
    for (Worker& w : workers) {
      ::kill(w.pid, SIGKILL);
      Finish(w, options.maxSeconds);
    }
    progress.Finish();
    err << "korvane: " << e.what() << "\n";
    return kExitOutputFailed;
  }
  progress.Finish();
  if (outputFailed) return kExitOutputFailed;
  return anyFailed ? kExitGenerationFailed : kExitSuccess;
}

}  // namespace korvane_tool
