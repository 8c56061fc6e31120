/*
 * Exercises the assertion helper through its two visible effects, the exception it raises and the
 * entries that reach a log capture opened beforehand. A true condition must produce neither; a
 * false one raises, and logs a warning first when a message is given.
 */
#include "generation/korvane_debug_utils.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace DungeonGenerator {
namespace {

class NamedContext : public engine::LogContext {
 public:
  std::string LogContextName() const override { return "Checker"; }
};

TEST(KorvaneDebugUtilsTest, TrueConditionsPassSilently) {
  engine::LogCapture log;
  NamedContext context;
  EXPECT_NO_THROW(KorvaneDebugUtils::Assert(true));
  EXPECT_NO_THROW(KorvaneDebugUtils::Assert(true, "never shown"));
  EXPECT_NO_THROW(KorvaneDebugUtils::Assert(true, "never shown", &context));
  EXPECT_TRUE(log.Entries().empty());
}

TEST(KorvaneDebugUtilsTest, FalseConditionRaises) {
  engine::LogCapture log;
  EXPECT_THROW(KorvaneDebugUtils::Assert(false), KorvaneAssertionError);
  // Without a message a failure raises but logs nothing.
  EXPECT_TRUE(log.Entries().empty());
}

TEST(KorvaneDebugUtilsTest, FalseConditionWithMessageWarnsWithTheContextThenRaises) {
  engine::LogCapture log;
  NamedContext context;
  EXPECT_THROW(KorvaneDebugUtils::Assert(false, "storey count off", &context), KorvaneAssertionError);
  // Asserted, not expected, because the lines below index entry 0.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].text, "storey count off");
  EXPECT_EQ(log.Entries()[0].context, "Checker");

  // Without this the list would hold two entries and entry 0 would still carry "Checker".
  log.Clear();
  EXPECT_THROW(KorvaneDebugUtils::Assert(false, "no context"), KorvaneAssertionError);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].context, "");
}

}  // namespace
}  // namespace DungeonGenerator
