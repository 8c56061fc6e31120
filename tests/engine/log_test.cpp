/*
 * Tests how log lines reach captures and standard error. A LogCapture collects lines for as long
 * as it lives, and captures nest, with the innermost one receiving them. The shown level is global
 * and filters standard error but not captures, so a test that changes it has to put it back.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

namespace {

class NamedThing : public engine::LogContext {
 public:
  std::string LogContextName() const override { return "Thing"; }
};

// The context is optional; when given, its name is stored with the entry. Contains matches part of
// a text, but only at the given level.
TEST(Log, CaptureRecordsLevelsTextAndContextInOrder) {
  engine::LogCapture capture;
  NamedThing thing;
  engine::Log::Info("first");
  engine::Log::Warning("second", &thing);
  engine::Log::Error("third");
  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(capture.Entries()[1].text, "second");
  EXPECT_EQ(capture.Entries()[1].context, "Thing");
  EXPECT_EQ(capture.Entries()[2].level, engine::LogLevel::Error);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "sec"));
  EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "sec"));
}

TEST(Log, InnermostCaptureReceivesLinesAndOuterResumesAfterIt) {
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    engine::Log::Info("inner line");
    EXPECT_EQ(inner.Entries().size(), 1u);
  }
  engine::Log::Info("outer line");
  // The outer capture holds one line, so the inner one kept its line to itself.
  ASSERT_EQ(outer.Entries().size(), 1u);
  EXPECT_EQ(outer.Entries()[0].text, "outer line");
}

TEST(Log, LinesBelowTheShownLevelStayOffStandardErrorButReachCaptures) {
  const engine::LogLevel before = engine::Log::ShownLevel();
  EXPECT_EQ(before, engine::LogLevel::Info);  // everything is shown until an application says otherwise
  engine::Log::SetShownLevel(engine::LogLevel::Warning);
  ::testing::internal::CaptureStderr();
  engine::Log::Info("Pause=False");
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown, "[warning] a warning\n[error] an error\n");
  {
    engine::LogCapture capture;
    engine::Log::Info("Pause=True");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Pause=True"));
  }
  engine::Log::SetShownLevel(engine::LogLevel::Error);
  ::testing::internal::CaptureStderr();
  engine::Log::Warning("hidden");
  engine::Log::Error("kept");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[error] kept\n");
  // Restores the global level, which later tests in this process would otherwise inherit.
  engine::Log::SetShownLevel(before);
}

}  // namespace
