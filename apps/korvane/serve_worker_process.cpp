#include "apps/korvane/serve_worker_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "apps/korvane/parent_death.h"

extern char** environ;

namespace korvane_tool {
namespace {

constexpr std::size_t kErrorTextKept = 8192;

class Pipe {
 public:
  Pipe() {
    // O_CLOEXEC keeps these descriptors out of the started program; the copies that dup2 puts on
    // the standard streams lack the flag and survive.
    if (pipe2(ends_.data(), O_CLOEXEC) != 0) ends_ = {-1, -1};
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool Ok() const { return ends_[0] >= 0; }
  int Read() const { return ends_[0]; }
  int Write() const { return ends_[1]; }
  void CloseRead() { CloseEnd(0); }
  void CloseWrite() { CloseEnd(1); }

 private:
  void CloseEnd(int i) {
    if (ends_[i] >= 0) close(ends_[i]);
    ends_[i] = -1;
  }
  std::array<int, 2> ends_{-1, -1};
};

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The sanitizers reserve terabytes of address space, so a limit on it would stop every worker of
// a sanitizer build at its start.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceCanBeLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kAddressSpaceCanBeLimited = false;
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

void SetLimit(int resource, std::size_t bytes) {
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(resource, &limit);
}

// In the child between fork and exec, where only async-signal-safe calls may be made: the
// standard streams, no other descriptor of the server (its sockets would stay open in the
// worker), the limits, death with the server, then the program. An exec that fails writes its
// errno to report.
[[noreturn]] void StartWorker(const char* program, char* const* argv, int in, int out, int err, int report,
                              pid_t server, const WorkerLimits& limits) {
  if (dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
      dup2(report, 3) < 0)
    _exit(127);
  fcntl(3, F_SETFD, FD_CLOEXEC);
  if (syscall(SYS_close_range, 4u, ~0u, 0u) != 0) {
    for (int fd = 4; fd < 65536; ++fd) close(fd);
  }
  // The server blocks its stop signals in every thread (a thread of its own waits for them).
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (limits.memoryLimit > 0 && kAddressSpaceCanBeLimited) SetLimit(RLIMIT_AS, limits.memoryLimit);
  // A runaway file stops at the output limit (the write fails or the worker ends on SIGXFSZ).
  SetLimit(RLIMIT_FSIZE, limits.outputLimit);
  EndWithParent(server);
  execve(program, argv, environ);
  const int error = errno;
  ssize_t ignored = write(3, &error, sizeof error);
  static_cast<void>(ignored);
  _exit(127);
}

}  // namespace

bool WorkerMemoryCanBeLimited() { return kAddressSpaceCanBeLimited; }

WorkerOutcome RunWorkerProcess(const std::filesystem::path& executable, const std::string& job,
                               const std::string& input, const WorkerLimits& limits,
                               const std::vector<std::string>& further) {
  WorkerOutcome outcome;
  Pipe in;
  Pipe out;
  Pipe err;
  Pipe report;
  if (!in.Ok() || !out.Ok() || !err.Ok() || !report.Ok()) return outcome;

  const std::string program = executable.string();
  std::vector<std::string> arguments{program, "serve", "--worker", job};
  arguments.insert(arguments.end(), further.begin(), further.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t server = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    outcome.errorText = "cannot start " + program + ": " + std::strerror(errno);
    return outcome;
  }
  if (pid == 0)
    StartWorker(program.c_str(), argv.data(), in.Read(), out.Write(), err.Write(), report.Write(), server,
                limits);
  report.CloseWrite();
  int execError = 0;
  ssize_t reported = -1;
  do {
    reported = read(report.Read(), &execError, sizeof execError);
  } while (reported < 0 && errno == EINTR);
  if (reported == sizeof execError) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    outcome.errorText = "cannot start " + program + ": " + std::strerror(execError);
    return outcome;
  }
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  SetNonBlocking(in.Write());
  SetNonBlocking(out.Read());
  SetNonBlocking(err.Read());

  const auto deadline = std::chrono::steady_clock::now() + limits.timeLimit;
  std::size_t written = 0;
  if (input.empty()) in.CloseWrite();
  bool outOpen = true;
  bool errOpen = true;
  std::array<char, 65536> buffer{};
  outcome.ending = WorkerOutcome::Ending::Exited;
  while (outOpen || errOpen) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      outcome.ending = WorkerOutcome::Ending::TimedOut;
      break;
    }
    std::vector<pollfd> watched;
    if (in.Write() >= 0) watched.push_back({in.Write(), POLLOUT, 0});
    if (outOpen) watched.push_back({out.Read(), POLLIN, 0});
    if (errOpen) watched.push_back({err.Read(), POLLIN, 0});
    const int ready =
        poll(watched.data(), watched.size(), static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) break;
    for (const pollfd& p : watched) {
      if (p.revents == 0) continue;
      if (p.fd == in.Write()) {
        const ssize_t n = write(p.fd, input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<std::size_t>(n);
        // A worker that stopped reading (it failed early) gets no more input.
        if ((n < 0 && errno != EAGAIN) || written == input.size()) in.CloseWrite();
        continue;
      }
      const ssize_t n = read(p.fd, buffer.data(), buffer.size());
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        (p.fd == out.Read() ? outOpen : errOpen) = false;
        continue;
      }
      if (n < 0) continue;
      if (p.fd == out.Read()) {
        outcome.output.append(buffer.data(), static_cast<std::size_t>(n));
      } else {
        outcome.errorText.append(buffer.data(), static_cast<std::size_t>(n));
        if (outcome.errorText.size() > 2 * kErrorTextKept)
          outcome.errorText.erase(0, outcome.errorText.size() - kErrorTextKept);
      }
    }
    if (outcome.output.size() > limits.outputLimit) {
      outcome.ending = WorkerOutcome::Ending::OutputTooLarge;
      break;
    }
  }
  if (outcome.ending != WorkerOutcome::Ending::Exited) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (outcome.ending == WorkerOutcome::Ending::Exited) {
    if (WIFEXITED(status)) {
      outcome.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      outcome.ending = WTERMSIG(status) == SIGXFSZ ? WorkerOutcome::Ending::OutputTooLarge
                                                   : WorkerOutcome::Ending::Crashed;
      outcome.code = WTERMSIG(status);
    }
  }
  return outcome;
}

}  // namespace korvane_tool
