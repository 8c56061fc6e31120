// korvane serve as its users start it: which listening addresses it warns about.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/tool_cli/korvane_run_fixture.h"

namespace {

using korvane_cli_test::Read;

class KorvaneServeCliTest : public korvane_cli_test::KorvaneRunFixture {
 protected:
  // Starts "korvane serve --port 0 --host HOST", waits until it listens (or ends), stops it, and
  // answers its standard error; listened says whether it got as far.
  std::string ServeOn(const std::string& host, bool& listened) {
    const std::string out = (dir_ / "serve.out").string();
    const std::string err = (dir_ / "serve.err").string();
    const pid_t pid = fork();
    if (pid == 0) {
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (o < 0 || e < 0 || dup2(o, STDOUT_FILENO) < 0 || dup2(e, STDERR_FILENO) < 0) _exit(125);
      execl(KORVANE_EXECUTABLE, KORVANE_EXECUTABLE, "serve", "--port", "0", "--host", host.c_str(),
            static_cast<char*>(nullptr));
      _exit(126);
    }
    listened = false;
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 600 && !listened && !ended; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      listened = Read(out).find("the workbench is at") != std::string::npos;
      ended = waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!ended) {
      kill(pid, SIGTERM);
      waitpid(pid, &status, 0);
    }
    return Read(err);
  }
};

TEST_F(KorvaneServeCliTest, OnlyAnAddressOtherThanLoopbackIsWarnedAbout) {
  const struct {
    const char* host;
    bool warned;
  } cases[] = {
      {"127.0.0.1", false},
      {"localhost", false},
      {"::ffff:127.0.0.1", false},  // IPv4-mapped loopback, which was warned about
      {"::1", false},
      {"0.0.0.0", true},
  };
  for (const auto& c : cases) {
    bool listened = false;
    const std::string err = ServeOn(c.host, listened);
    if (!listened) {
      // A machine without IPv6 cannot listen on the IPv6 forms: nothing to say about them there.
      EXPECT_NE(std::string(c.host).find(':'), std::string::npos) << c.host << ": " << err;
      continue;
    }
    EXPECT_EQ(err.find("not the loopback address") != std::string::npos, c.warned) << c.host << ": " << err;
  }
}

}  // namespace
