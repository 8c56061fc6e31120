#pragma once

// "korvane batch SETTINGS --seeds FROM..TO": one generation per seed, each in its own forked
// worker process (the generator keeps process-wide state, so generations never share a
// process), up to --jobs at a time. Each worker sends its result line back through a pipe; the
// lines are printed in seed order, so the output is the same for any number of jobs:
//   {"seed":7,"storeys":1,"floors":64,"rooms":2,"longestWalk":41,"deadEnds":5}
// (with --times also "seconds", the worker's wall time, which differs between runs). A seed that
// fails, passes --max-seconds or crashes gets {"seed":7,"error":"..."} and the batch goes on.
// --out DIR receives the chosen files per seed: seed-N.json (--dump STAGE) and seed-N.png
// (--png), each written all or nothing.
// --metrics chooses the figures (docs/metrics.md; the five above unless told), --format csv
// prints a header and one row per seed, --where keeps the seeds whose metrics pass a test (failed
// seeds are always printed), and each --sweep runs the seeds once per value of a settings key:
// the cartesian product of the sweeps' values (first sweep outermost) times the seeds, each line
// naming its values first. With sweeps, seed-N files are named seed-N-P (P the point's index).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/korvane/generate_command.h"
#include "library/batch/batch_rows.h"
#include "library/batch/batch_sweep.h"
#include "library/batch/metric_filter.h"

namespace korvane_tool {

// Per seed, unless --max-seconds says otherwise.
inline constexpr double kDefaultBatchSecondsPerSeed = 60.0;

struct BatchOptions {
  std::filesystem::path settingsFile;
  std::int32_t from = 0;
  std::int32_t to = 0;
  int jobs = 1;
  std::optional<std::filesystem::path> outDir;
  std::optional<std::string> dump;
  bool png = false;
  bool legend = false;
  std::optional<int> scale;  // --scale, as for generate
  bool times = false;
  BatchFormat format = BatchFormat::Jsonl;
  // Empty: korvane::metric_table::DefaultNames().
  std::vector<std::string> metrics;
  std::optional<MetricFilter> where;
  std::vector<SweepAxis> sweeps;
  // The floor-position cap the settings are held to (--max-floor-positions).
  WorkLimits limits;
  // Per seed; 0 is no limit.
  double maxSeconds = kDefaultBatchSecondsPerSeed;
  Verbosity verbosity = Verbosity::Normal;
  bool progress = false;
};

// "FROM..TO" with FROM <= TO, both 32-bit; nullopt (with the reason in problem) otherwise.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseSeedRange(const std::string& text,
                                                                    std::string& problem);

// 0 when every seed succeeded, 3 when one failed, 2 for refused settings (before any seed runs),
// 1 when an output could not be written.
int RunBatchCommand(const BatchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace korvane_tool
