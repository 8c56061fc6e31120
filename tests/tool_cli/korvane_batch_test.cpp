// korvane batch: one line per seed in seed order whatever the number of jobs, failing seeds on
// their own lines, the chosen files per seed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/tool_cli/korvane_run_fixture.h"

namespace {

namespace fs = std::filesystem;

// The sanitizer build runs a smaller batch: the property is the same.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSeeds = 100;
#else
constexpr int kSeeds = 1000;
#endif

using korvane_cli_test::ChildrenOf;
using korvane_cli_test::Read;

class KorvaneBatchTest : public korvane_cli_test::KorvaneRunFixture {
 protected:
  // Standard output of korvane args; status receives the exit status.
  std::string Korvane(const std::string& args, int& status) {
    // The qualified name is required: inside this class the bare name finds only the two-parameter
    // method, which hides the fixture's. Standard error is dropped here, so the tests below judge
    // a run by its status and its lines.
    const korvane_cli_test::Result r = KorvaneRunFixture::Korvane(args);
    status = r.status;
    return r.out;
  }
};

TEST_F(KorvaneBatchTest, ThousandSeedsGiveTheSameLinesWithOneJobAndWithEight) {
  Write("s.json",
        R"({"generator": {"MapWidth": 64, "MapHeight": 64},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true, "minRooms": 2,
    "maxRooms": 4, "maxRoomWidth": 4, "maxRoomHeight": 4, "sparsenessModifier": 30, "openDeadEndModifier": 20}})");
  const std::string range = "--seeds 1.." + std::to_string(kSeeds);
  int status = -1;
  const std::string one = Korvane("batch s.json " + range + " --jobs 1", status);
  EXPECT_EQ(status, 0);
  const std::string eight = Korvane("batch s.json " + range + " --jobs 8", status);
  EXPECT_EQ(status, 0);
  // Comparing the whole text covers the order of the lines as well as their values, so jobs that
  // finish out of turn must not show in the output.
  EXPECT_EQ(one, eight);
  std::istringstream lines(one);
  // Holds the seed expected on the next line, so it ends one past the last line read: 1000 lines
  // leave 1001. The check after the loop thus catches missing and surplus lines.
  int seed = 1;
  for (std::string line; std::getline(lines, line); ++seed) {
    const auto j = nlohmann::json::parse(line);
    ASSERT_EQ(j.at("seed"), seed);
    EXPECT_EQ(j.at("storeys"), 1);
    EXPECT_GT(j.at("floors").get<int>(), 0);
    EXPECT_GE(j.at("rooms").get<int>(), 2);
    EXPECT_GT(j.at("longestWalk").get<int>(), 0);
    EXPECT_LT(j.at("longestWalk").get<int>(), 10000);  // never the unreached marker
    EXPECT_TRUE(j.contains("deadEnds"));
    // Times are printed only on request, as the next test does with --times. A measured time would
    // differ between the two runs and break their equality.
    EXPECT_FALSE(j.contains("seconds"));
  }
  EXPECT_EQ(seed, kSeeds + 1);
}

TEST_F(KorvaneBatchTest, AFailingSeedIsReportedOnItsLineAndTheBatchGoesOn) {
  // Entrances only in rooms, and at most one room: some seeds leave a storey without an exit.
  Write("s.json",
        R"({"generator": {"MapWidth": 2, "MapHeight": 2, "numberOfStoreys": 2},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "forceStartAndEndInRooms": true,
    "createRooms": true, "minRooms": 0, "maxRooms": 1, "minRoomWidth": 1, "minRoomHeight": 1}})");
  int status = -1;
  const std::string out = Korvane("batch s.json --seeds 1..30 --jobs 4 --times", status);
  // One failed seed is enough for status 3, although the other seeds of the batch still deliver
  // their results.
  EXPECT_EQ(status, 3);
  std::istringstream lines(out);
  int seed = 1, failed = 0, succeeded = 0;
  for (std::string line; std::getline(lines, line); ++seed) {
    const auto j = nlohmann::json::parse(line);
    ASSERT_EQ(j.at("seed"), seed);
    if (j.contains("error")) {
      ++failed;
      EXPECT_NE(j.at("error").get<std::string>().find("generation failed"), std::string::npos) << line;
    } else {
      ++succeeded;
      EXPECT_GE(j.at("seconds").get<double>(), 0.0);
    }
  }
  EXPECT_EQ(seed, 31);
  // The settings must give both outcomes within 30 seeds. With failures alone or successes alone,
  // the test would not show that the batch carries on after a failing seed.
  EXPECT_GT(failed, 0);
  EXPECT_GT(succeeded, 0);
}

TEST_F(KorvaneBatchTest, TheChosenFilesOfEachSeedGoIntoTheFolder) {
  Write("s.json",
        R"({"generator": {"MapWidth": 5, "MapHeight": 4}, "virtualMapGenerator": {"kind": "Digging"},
  "interpreter": {"kind": "Standard"}, "physicalMap": {"kind": "Meshes3D"}})");
  int status = -1;
  Korvane("batch s.json --seeds 3..5 --jobs 2 --out files --dump built --png", status);
  EXPECT_EQ(status, 0);
  for (int seed = 3; seed <= 5; ++seed) {
    const std::string name = "seed-" + std::to_string(seed);
    EXPECT_TRUE(fs::exists(dir_ / "files" / (name + ".png"))) << name;
    int single = -1;
    const std::string dump =
        Korvane("generate s.json --seed " + std::to_string(seed) + " --dump built", single);
    EXPECT_EQ(single, 0);
    // The file of a seed must match, byte for byte, what a single generate run with that seed
    // prints to standard output.
    EXPECT_EQ(Read(dir_ / "files" / (name + ".json")), dump) << name;
  }
  // Three seeds with one .json and one .png each make six entries. A leftover temporary file would
  // raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "files"), fs::directory_iterator()), 6);
}

// The map has 1024 x 1024 cells, about a million, so that neither seed can finish within 0.2 s. A
// seed that did finish would print an ordinary line and fail the test.
TEST_F(KorvaneBatchTest, ASeedPastTheLimitIsStoppedAndReported) {
  Write(
      "s.json",
      R"({"generator": {"MapWidth": 1024, "MapHeight": 1024}, "virtualMapGenerator": {"kind": "Digging"}})");
  int status = -1;
  const std::string out = Korvane("batch s.json --seeds 1..2 --jobs 2 --max-seconds 0.2", status);
  EXPECT_EQ(status, 3);
  std::istringstream lines(out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_NE(line.find("stopped after the limit of 0.2 seconds"), std::string::npos) << line;
  // Without this count an empty output would pass, because the loop would have nothing to check.
  EXPECT_EQ(count, 2);
}

// Killed with SIGKILL, a batch cannot stop its workers itself: they went on for seconds, writing
// their seeds' files into --out. Each asks to be killed with its parent.
TEST_F(KorvaneBatchTest, WorkersEndWithTheirBatchWhenItIsKilled) {
  Write(
      "s.json",
      R"({"generator": {"MapWidth": 1024, "MapHeight": 1024}, "virtualMapGenerator": {"kind": "Digging"}})");
  // The orphaned workers become this process's children, so that their ends can be seen.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const pid_t batch = fork();
  ASSERT_GE(batch, 0);
  if (batch == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(125);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull < 0 || dup2(devNull, STDOUT_FILENO) < 0) _exit(125);
    execl(KORVANE_EXECUTABLE, KORVANE_EXECUTABLE, "batch", "s.json", "--seeds", "1..40", "--jobs", "3",
          "--out", "out", "--dump", "virtual", static_cast<char*>(nullptr));
    _exit(126);
  }
  std::set<pid_t> workers;
  for (int i = 0; i < 600 && workers.size() < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    workers = ChildrenOf(batch);
  }
  ASSERT_EQ(workers.size(), 3u) << "the batch's workers did not start";
  ASSERT_EQ(kill(batch, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(batch, &status, 0), batch);
  for (const pid_t worker : workers) {
    ASSERT_EQ(waitpid(worker, &status, 0), worker);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "a worker of the killed batch went on and ended with status " << status;
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
