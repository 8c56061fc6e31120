/*
 * Starts a worker program, feeds it its input and collects its two output streams in a single poll
 * loop, so that neither side blocks the other on a full pipe. The parent drops the child's pipe
 * ends after the spawn and uses its own without blocking. The loop runs until both output streams
 * have closed, or stops early, as at the deadline or the output limit. A child that was cut off is
 * killed, then the child is reaped and its wait status completes the outcome.
 */
#include "apps/korvane/serve_worker_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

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

}  // namespace

WorkerOutcome RunWorkerProcess(const std::filesystem::path& executable, const std::string& job,
                               const std::string& input, const WorkerLimits& limits,
                               const std::vector<std::string>& further) {
  WorkerOutcome outcome;
  Pipe in;
  Pipe out;
  Pipe err;
  // Returns with ending still NotStarted, as the failed spawn below does.
  if (!in.Ok() || !out.Ok() || !err.Ok()) return outcome;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.Read(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.Write(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.Write(), STDERR_FILENO);
  const std::string program = executable.string();
  std::vector<std::string> arguments{program, "serve", "--worker", job};
  arguments.insert(arguments.end(), further.begin(), further.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of arguments, so that vector must not change until
  // posix_spawn has returned.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    outcome.errorText = "cannot start " + program;
    return outcome;
  }
  // If the parent kept the write ends of out and err, read would not report end of file when the
  // worker exits.
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  // A blocking write of more than the pipe has room for could hold the loop past the deadline;
  // this way a part is written and the loop goes on from there.
  SetNonBlocking(in.Write());
  SetNonBlocking(out.Read());
  SetNonBlocking(err.Read());

  const auto deadline = std::chrono::steady_clock::now() + limits.timeLimit;
  std::size_t written = 0;
  // With nothing to write, closing at once is what gives the worker its end of file.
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
    // After EINTR each revents is still 0, so the loop below skips every entry and the next pass
    // checks the deadline again.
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
        // Trimming waits until 16384 bytes are passed: 17000 bytes become the last 8192, and small
        // reads do not each shift the text.
        if (outcome.errorText.size() > 2 * kErrorTextKept)
          outcome.errorText.erase(0, outcome.errorText.size() - kErrorTextKept);
      }
    }
    // A pass reads standard output at most once, so the text can overshoot the limit by no more
    // than one buffer.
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
      outcome.ending = WorkerOutcome::Ending::Crashed;
      outcome.code = WTERMSIG(status);
    }
  }
  return outcome;
}

}  // namespace korvane_tool
