// korvane serve as its users start it: which listening addresses it warns about, and its
// generations' processes when it is killed.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "tests/tool_cli/korvane_run_fixture.h"

namespace {

using korvane_cli_test::ChildrenOf;
using korvane_cli_test::Read;

class KorvaneServeCliTest : public korvane_cli_test::KorvaneRunFixture {
 protected:
  // Starts "korvane serve --port 0 --host HOST" and waits until it listens (or ends); answers its
  // process id and port (0 when it did not listen).
  std::pair<pid_t, int> StartServe(const std::string& host) {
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
    int port = 0;
    for (int i = 0; i < 600 && port == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const std::string said = Read(out);
      // "korvane: the workbench is at http://HOST:PORT/ (Ctrl+C stops it)"
      const auto at = said.find("the workbench is at http://");
      const auto end = at == std::string::npos ? at : said.find("/ (Ctrl", at);
      if (end != std::string::npos) port = std::atoi(said.c_str() + said.rfind(':', end) + 1);
      int status = 0;
      if (port == 0 && waitpid(pid, &status, WNOHANG) == pid) return {-1, 0};
    }
    return {pid, port};
  }
  // Starts korvane serve on the host, stops it once it listens, and answers its standard error;
  // listened says whether it got as far.
  std::string ServeOn(const std::string& host, bool& listened) {
    const auto [pid, port] = StartServe(host);
    listened = port > 0;
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    return Read(dir_ / "serve.err");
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

// Killed with SIGKILL, the server cannot stop its generations itself; the kernel ends them with it.
TEST_F(KorvaneServeCliTest, AGenerationEndsWithTheServerWhenItIsKilled) {
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const auto [server, port] = StartServe("127.0.0.1");
  ASSERT_GT(port, 0);
  const std::string settings =
      R"({"generator": {"MapWidth": 1024, "MapHeight": 1024}, "virtualMapGenerator": {"kind": "Digging"}})";
  const int client = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string request =
      "POST /api/generate HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(settings.size()) +
      "\r\n\r\n" + settings;
  ASSERT_EQ(send(client, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
  std::set<pid_t> workers;
  for (int i = 0; i < 600 && workers.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    workers = ChildrenOf(server);
  }
  ASSERT_EQ(workers.size(), 1u) << "the generation's worker did not start";
  ASSERT_EQ(kill(server, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(server, &status, 0), server);
  for (const pid_t worker : workers) {
    ASSERT_EQ(waitpid(worker, &status, 0), worker);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the worker of the killed server went on and ended with status " << status;
  }
  close(client);
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
