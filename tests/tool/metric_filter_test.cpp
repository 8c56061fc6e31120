// The --where language: precedence (not over and over or), comparisons on decimals and whole
// numbers, the metrics it reads, and refusals that say what is wrong and where.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "library/batch/metric_filter.h"

namespace korvane_tool {
namespace {

const std::vector<std::string> kNames{"rooms", "linearity", "loops", "seed"};

struct PassCase {
  const char* text;
  bool passes;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.text; }

class MetricFilterPassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(MetricFilterPassTest, EvaluatesOnRoomsFiveLinearityPointThreeNoLoops) {
  const std::map<std::string, double> values{{"rooms", 5}, {"linearity", 0.3}, {"loops", 0}, {"seed", 12}};
  std::string problem;
  const auto filter = MetricFilter::Parse(GetParam().text, kNames, problem);
  ASSERT_TRUE(filter) << problem;
  EXPECT_EQ(filter->Passes([&](const std::string& n) { return values.at(n); }), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Expressions, MetricFilterPassTest,
                         ::testing::Values(PassCase{"rooms>=5 and linearity<0.4", true},
                                           PassCase{"rooms>5", false}, PassCase{"rooms == 5", true},
                                           PassCase{"rooms != 5", false}, PassCase{"rooms <= 4.999", false},
                                           // and binds tighter than or: true or (false and false).
                                           PassCase{"rooms == 5 or rooms == 1 and loops == 1", true},
                                           PassCase{"(rooms == 5 or rooms == 1) and loops == 1", false},
                                           // not binds tightest: (not loops) and rooms.
                                           PassCase{"not loops and rooms", true},
                                           PassCase{"not (loops or rooms)", false},
                                           PassCase{"not not rooms > 3", true}, PassCase{"loops", false},
                                           PassCase{"seed", true}, PassCase{"linearity > 3e-1", false},
                                           PassCase{"linearity >= .3", true}, PassCase{"-1 < loops", true},
                                           PassCase{"  ( ( rooms >= 5 ) )  ", true}));

struct RefusedCase {
  const char* text;
  const char* says;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.text; }

class MetricFilterRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(MetricFilterRefusedTest, SaysWhatIsWrong) {
  std::string problem;
  EXPECT_FALSE(MetricFilter::Parse(GetParam().text, kNames, problem));
  EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
  EXPECT_NE(problem.find(GetParam().text), std::string::npos) << "quotes the expression: " << problem;
}

INSTANTIATE_TEST_SUITE_P(Expressions, MetricFilterRefusedTest,
                         ::testing::Values(RefusedCase{"", "found the end"},
                                           RefusedCase{"corridors > 1", "unknown metric \"corridors\""},
                                           RefusedCase{"rooms > 1 and", "found the end at character 14"},
                                           RefusedCase{"rooms >> 1",
                                                       "expected a metric or a number, found \">\""},
                                           RefusedCase{"rooms = 1", "unexpected \"=\""},
                                           RefusedCase{"(rooms > 1", "missing \")\""},
                                           RefusedCase{"rooms > 1)", "unexpected \")\""},
                                           RefusedCase{"rooms > 1.2.3", "not a number"},
                                           RefusedCase{"rooms > 1 rooms", "unexpected \"rooms\""},
                                           RefusedCase{"rooms > `id`", "unexpected \"`\""},
                                           // Parentheses hold a test; a comparison takes plain values.
                                           RefusedCase{"(rooms) >= 5", "unexpected \">=\""}));

TEST(MetricFilterTest, NamesAreThoseTheExpressionReads) {
  std::string problem;
  const auto filter = MetricFilter::Parse("loops > 1 or (rooms < 3 and loops < 9)", kNames, problem);
  ASSERT_TRUE(filter) << problem;
  EXPECT_EQ(filter->Names(), (std::vector<std::string>{"loops", "rooms"}));
}

TEST(MetricFilterTest, NestingPastTheLimitIsRefusedNotOverflowed) {
  std::string deep(100000, '(');
  std::string problem;
  EXPECT_FALSE(MetricFilter::Parse(deep + "rooms", kNames, problem));
  EXPECT_NE(problem.find("nested deeper than 64"), std::string::npos) << problem.substr(0, 200);
  std::string nots;
  for (int i = 0; i < 100000; ++i) nots += "not ";
  EXPECT_FALSE(MetricFilter::Parse(nots + "rooms", kNames, problem));
  std::string fine(40, '(');
  EXPECT_TRUE(MetricFilter::Parse(fine + "rooms" + std::string(40, ')'), kNames, problem)) << problem;
}

}  // namespace
}  // namespace korvane_tool
