#include "engine/web_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/log.h"

extern char** environ;

namespace engine {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Control characters would let a refused address forge log lines.
std::string Printable(std::string_view text) {
  std::string printable(text);
  for (char& c : printable) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return printable;
}

bool RefuseUnlessOpenable(std::string_view url) {
  if (IsOpenableWebAddress(url)) return false;
  Log::Warning("Refused to open \"" + Printable(url) + "\": only http:// and https:// addresses are opened");
  return true;
}

// The executable the program name stands for, found as execvp would find it. Resolved before
// forking so that the child only needs async-signal-safe calls.
std::optional<std::string> ResolveProgram(const std::string& program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    return ::access(program.c_str(), X_OK) == 0 ? std::optional<std::string>(program) : std::nullopt;
  }
  const char* pathVariable = std::getenv("PATH");
  const std::string_view path = pathVariable != nullptr ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    std::string folder(path.substr(start, end - start));
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

bool IsOpenableWebAddress(std::string_view url) {
  size_t rest = 0;
  if (StartsWithIgnoringCase(url, "http://")) {
    rest = 7;
  } else if (StartsWithIgnoringCase(url, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  if (url.size() == rest || url[rest] == '/') return false;
  for (char c : url) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool RecordingWebOpener::Open(std::string_view url) {
  if (RefuseUnlessOpenable(url)) return false;
  opened_.emplace_back(url);
  Log::Info("Would open the web address " + std::string(url));
  return true;
}

DesktopWebOpener::DesktopWebOpener(std::string program) : program_(std::move(program)) {}

bool DesktopWebOpener::Open(std::string_view url) {
  if (RefuseUnlessOpenable(url)) return false;
  const std::optional<std::string> executable = ResolveProgram(program_);
  if (!executable) {
    Log::Error("Cannot open " + std::string(url) + ": the program \"" + program_ + "\" was not found");
    return false;
  }
  // Everything the children use is prepared here: after fork only async-signal-safe calls are allowed.
  std::string address(url);
  char* argv[] = {const_cast<char*>(program_.c_str()), address.data(), nullptr};
  const char* executablePath = executable->c_str();

  // The grandchild reports a failed exec through this pipe; a successful exec closes it silently.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    Log::Error("Cannot open " + address + ": " + std::strerror(errno));
    return false;
  }

  // Double fork: the intermediate child exits at once and is reaped here, so the opener is
  // adopted by init and never lingers as a zombie of the game.
  const pid_t intermediate = ::fork();
  if (intermediate < 0) {
    const int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    Log::Error("Cannot open " + address + ": " + std::strerror(error));
    return false;
  }
  if (intermediate == 0) {
    ::close(report[0]);
    const pid_t opener = ::fork();
    if (opener < 0) {
      const int error = errno;
      [[maybe_unused]] ssize_t ignored = ::write(report[1], &error, sizeof error);
      ::_exit(1);
    }
    if (opener == 0) {
      ::setsid();  // out of the game's terminal session: a Ctrl-C in it does not reach the browser
      sigset_t none;
      ::sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      const int devNull = ::open("/dev/null", O_RDONLY);
      if (devNull >= 0) {
        ::dup2(devNull, STDIN_FILENO);
        if (devNull != STDIN_FILENO) ::close(devNull);
      }
      ::execve(executablePath, argv, environ);
      const int error = errno;
      [[maybe_unused]] ssize_t ignored = ::write(report[1], &error, sizeof error);
      ::_exit(127);
    }
    ::_exit(0);
  }

  ::close(report[1]);
  int status = 0;
  while (::waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
  }
  int childError = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof childError)) {
    Log::Error("Cannot open " + address + ": starting " + *executable +
               " failed: " + std::strerror(childError));
    return false;
  }
  Log::Info("Opening the web address " + address);
  return true;
}

namespace {
std::unique_ptr<WebOpener>& Slot() {
  static std::unique_ptr<WebOpener> current = std::make_unique<RecordingWebOpener>();
  return current;
}
}  // namespace

WebOpener& CurrentWebOpener() { return *Slot(); }

std::unique_ptr<WebOpener> ReplaceCurrentWebOpener(std::unique_ptr<WebOpener> opener) {
  if (!opener) opener = std::make_unique<RecordingWebOpener>();
  return std::exchange(Slot(), std::move(opener));
}

}  // namespace engine
