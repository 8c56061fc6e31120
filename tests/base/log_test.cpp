/*
 * Checks the two places a log line can go: a capture, which collects entries while it is in scope,
 * and standard error, which prints only lines at or above the shown level. That level is static
 * state, so the test that changes it saves the first value and puts it back last.
 */
#include "base/log.h"

#include <gtest/gtest.h>

namespace {

class NamedThing : public base::LogContext {
 public:
  std::string LogContextName() const override { return "Thing"; }
};

TEST(Log, CaptureRecordsLevelsTextAndContextInOrder) {
  base::LogCapture capture;
  NamedThing thing;
  base::Log::Info("first");
  base::Log::Warning("second", &thing);
  base::Log::Error("third");
  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[0].level, base::LogLevel::Info);
  EXPECT_EQ(capture.Entries()[1].text, "second");
  EXPECT_EQ(capture.Entries()[1].context, "Thing");
  EXPECT_EQ(capture.Entries()[2].level, base::LogLevel::Error);
  EXPECT_TRUE(capture.Contains(base::LogLevel::Warning, "sec"));
  EXPECT_FALSE(capture.Contains(base::LogLevel::Error, "sec"));
}

TEST(Log, InnermostCaptureReceivesLinesAndOuterResumesAfterIt) {
  base::LogCapture outer;
  {
    // Captures nest by scope: this one takes the line alone, so the count of 1 on the outer
    // capture below also proves that nothing leaked.
    base::LogCapture inner;
    base::Log::Info("inner line");
    EXPECT_EQ(inner.Entries().size(), 1u);
  }
  base::Log::Info("outer line");
  ASSERT_EQ(outer.Entries().size(), 1u);
  EXPECT_EQ(outer.Entries()[0].text, "outer line");
}

TEST(Log, LinesBelowTheShownLevelStayOffStandardErrorButReachCaptures) {
  const base::LogLevel before = base::Log::ShownLevel();
  EXPECT_EQ(before, base::LogLevel::Info);  // everything is shown until an application says otherwise
  base::Log::SetShownLevel(base::LogLevel::Warning);
  ::testing::internal::CaptureStderr();
  base::Log::Info("Pause=False");
  base::Log::Warning("a warning");
  base::Log::Error("an error");
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown, "[warning] a warning\n[error] an error\n");
  {
    // The shown level is still Warning here, so an Info line reaching the capture shows that the
    // level filters standard error and not captures.
    base::LogCapture capture;
    base::Log::Info("Pause=True");
    EXPECT_TRUE(capture.Contains(base::LogLevel::Info, "Pause=True"));
  }
  base::Log::SetShownLevel(base::LogLevel::Error);
  ::testing::internal::CaptureStderr();
  base::Log::Warning("hidden");
  base::Log::Error("kept");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[error] kept\n");
  base::Log::SetShownLevel(before);
}

}  // namespace
