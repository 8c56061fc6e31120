#include "apps/korvane/run_progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/korvane/counting_stream_buffer.h"

namespace korvane_tool {
namespace {

TEST(RunProgressTest, EachStageMovesTheBarAcrossItsOwnShare) {
  struct Case {
    const char* stage;
    double within;
    bool driverRun;
    double expected;
  } cases[] = {
      {"reading", 0, true, 0.0},        {"digging", 0, true, 0.02},     {"digging", 1, true, 0.45},
      {"interpreting", 0.5, true, 0.5}, {"building", 0.5, true, 0.725}, {"writing", 1, true, 1.0},
      {"done", 0, true, 1.0},           {"digging", 0.5, false, 0.46},  {"writing", 0, false, 0.9},
      {"building", 2, true, 0.9},        // clamped to the stage
      {"interpreting", 0.5, false, -1},  // a virtual run has no such stage
      {"unknown", 0.5, true, -1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RunProgress::Overall(c.stage, c.within, c.driverRun), c.expected, 1e-9)
        << c.stage << " " << c.within << " " << c.driverRun;
}

TEST(CountingStreamBufferTest, PassesEveryByteOnAndReportsEachStep) {
  std::ostringstream target;
  std::vector<std::uint64_t> reports;
  CountingStreamBuffer counting(
      *target.rdbuf(), [&](std::uint64_t bytes) { reports.push_back(bytes); }, 10);
  std::ostream out(&counting);
  out << "abc";
  out.put('d');
  out << std::string(20, 'x');
  out.flush();
  EXPECT_EQ(target.str(), "abcd" + std::string(20, 'x'));
  EXPECT_EQ(counting.Bytes(), 24u);
  // Once past 10 bytes (at 24, in one write), then not again before 34.
  EXPECT_EQ(reports, std::vector<std::uint64_t>{24});
  out << std::string(10, 'y');
  out.flush();
  EXPECT_EQ(reports, (std::vector<std::uint64_t>{24, 34}));
}

}  // namespace
}  // namespace korvane_tool
