// The progress bar as a user at a terminal sees it: the tool runs under a pseudo-terminal and
// the bar's successive percentages are read from what it draws.

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/tool_cli/korvane_run_fixture.h"

namespace {

class KorvaneProgressTest : public korvane_cli_test::KorvaneRunFixture {
 protected:
  // Everything the tool writes to its terminal while it runs args in the test's folder.
  std::string RunUnderTerminal(const std::vector<std::string>& args, int* status) {
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0) return {};
    if (child == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(127);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(KORVANE_EXECUTABLE));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(KORVANE_EXECUTABLE, argv.data());
      ::_exit(127);
    }
    std::string seen;
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(terminal, buffer, sizeof buffer);
      if (n > 0) {
        seen.append(buffer, static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // EIO once the child has closed its side
      }
    }
    ::close(terminal);
    ::waitpid(child, status, 0);
    return seen;
  }
};

struct Step {
  int percent;
  std::string stage;
};

std::vector<Step> BarSteps(const std::string& terminal) {
  static const std::regex bar(R"(korvane: \[[#.]+\] +(\d+)%  (.*?)  \d+\.\d s)");
  std::vector<Step> steps;
  for (auto it = std::sregex_iterator(terminal.begin(), terminal.end(), bar); it != std::sregex_iterator();
       ++it)
    steps.push_back({std::stoi((*it)[1]), (*it)[2]});
  return steps;
}

TEST_F(KorvaneProgressTest, TheBarMovesWithinEveryStageOfALargeRunAndEndsAtAHundred) {
  Write("large.json", R"({"generator": {"MapWidth": 400, "MapHeight": 400, "seed": 3, "useSeed": true},
      "virtualMapGenerator": {"kind": "Digging"}, "interpreter": {"kind": "Standard"},
      "physicalMap": {"kind": "Meshes3D"}})");
  int status = -1;
  const std::string terminal =
      RunUnderTerminal({"generate", "large.json", "--dump", "built", "--out", "d.json"}, &status);
  ASSERT_TRUE(WIFEXITED(status)) << terminal;
  ASSERT_EQ(WEXITSTATUS(status), 0) << terminal;
  const std::vector<Step> steps = BarSteps(terminal);
  ASSERT_FALSE(steps.empty()) << terminal;
  // Never back, and 100 % at the end.
  for (std::size_t i = 1; i < steps.size(); ++i)
    EXPECT_GE(steps[i].percent, steps[i - 1].percent) << steps[i].stage << " after " << steps[i - 1].stage;
  EXPECT_EQ(steps.back().percent, 100);
  EXPECT_EQ(steps.back().stage, "done");
  // The stages are named as they come, and the build and the write move inside their stage.
  const auto percentsOf = [&](const std::string& prefix) {
    std::vector<int> percents;
    for (const Step& s : steps)
      if (s.stage.rfind(prefix, 0) == 0 && (percents.empty() || percents.back() != s.percent))
        percents.push_back(s.percent);
    return percents;
  };
  // Every percent the run passes is drawn: digging's share is 2 to 45 %, the build's 55 to 90 %,
  // the write's 90 to 99 %.
  EXPECT_GE(percentsOf("digging storey 1 of 1").size(), 30u) << terminal;
  EXPECT_FALSE(percentsOf("interpreting").empty()) << terminal;
  EXPECT_GE(percentsOf("building storey 1 of 1").size(), 30u) << terminal;
  EXPECT_GE(percentsOf("writing").size(), 5u) << terminal;
  // The line is cleared once the run ends.
  EXPECT_EQ(terminal.substr(terminal.size() - 4), "\r\033[K");
}

}  // namespace
