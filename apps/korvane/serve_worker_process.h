#pragma once

// Runs one generation worker (apps/korvane/serve_worker.h) as a child process with a deadline:
// the settings go to its standard input, its standard output is collected, and a worker that is
// still running at the deadline, or that writes more than the output limit, is killed. The worker
// runs under a memory limit, inherits none of the server's descriptors but its standard streams,
// and is killed by the kernel if the server ends first.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace korvane_tool {

// The default memory limit of a worker: the largest allowed map's every job stays below it.
inline constexpr std::size_t kDefaultWorkerMemory = std::size_t{4} << 30;

struct WorkerLimits {
  std::chrono::milliseconds timeLimit{20000};
  // Bytes of standard output, and of each file the worker writes; the largest dump of the
  // largest allowed map stays well below.
  std::size_t outputLimit = std::size_t{1} << 30;
  // Bytes of address space (RLIMIT_AS); 0 for none. Not applied in sanitizer builds.
  std::size_t memoryLimit = kDefaultWorkerMemory;
};

struct WorkerOutcome {
  enum class Ending { Exited, TimedOut, OutputTooLarge, Crashed, NotStarted };
  Ending ending = Ending::NotStarted;
  // The exit status when Exited, the signal number when Crashed.
  int code = 0;
  std::string output;
  // The last few kilobytes of its standard error, for the server's own log.
  std::string errorText;
};

// False in a sanitizer build, where the memory limit is not applied.
bool WorkerMemoryCanBeLimited();

// executable is the korvane program; it is started as "executable serve --worker job", followed
// by the further arguments.
WorkerOutcome RunWorkerProcess(const std::filesystem::path& executable, const std::string& job,
                               const std::string& input, const WorkerLimits& limits,
                               const std::vector<std::string>& arguments = {});

}  // namespace korvane_tool
