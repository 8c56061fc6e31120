#include "model/mersenne_twister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "model/random.h"

namespace DungeonGenerator {

// Opens the twister's output so a test can force a given 32-bit value into the ranged draw.
class MersenneTwisterTestPeer {
 public:
  // Makes the next genrand_int32() return `wanted` by untempering it into the next state word.
  static void ForceNextOutput(MersenneTwister& mt, std::uint32_t wanted) {
    // Untempering the output gives the state word that produces it.
    const std::uint32_t x = wanted;
    // The four output steps are undone in reverse order. For the right shift by 18 the top 18 bits
    // are already correct, and each pass corrects 18 more below them, so two passes cover all 32.
    std::uint32_t t = x;
    for (int i = 0; i < 2; ++i) t = x ^ (t >> 18);
    const std::uint32_t a = t;
    // A left shift leaves the low 15 bits correct, and each pass extends them upward by 15. The
    // mask is the one used in tempering.
    for (int i = 0; i < 3; ++i) t = a ^ ((t << 15) & 0xEFC60000u);
    const std::uint32_t b = t;
    // Only 7 bits are gained per pass, so this step needs the most: 7, 14, 21, 28, then all 32
    // after four passes, within the five made.
    for (int i = 0; i < 5; ++i) t = b ^ ((t << 7) & 0x9D2C5680u);
    const std::uint32_t c = t;
    for (int i = 0; i < 3; ++i) t = c ^ (t >> 11);
    // Index 0 makes the next draw read this word directly. An index at the end of the state would
    // regenerate the array first and lose it.
    mt.mt[0] = t;
    mt.mti = 0;
  }
};

namespace {

TEST(MersenneTwister, ReferenceOutputsForSeed5489) {
  MersenneTwister mt(0);
  EXPECT_EQ(mt.Initialize(5489), 5489u);
  EXPECT_EQ(mt.genrand_int32(), 3499211612u);
  EXPECT_EQ(mt.genrand_int32(), 581869302u);
  EXPECT_EQ(mt.genrand_int32(), 3890346734u);
}

TEST(MersenneTwister, ReferenceOutputsOfInitByArray) {
  // The reference program's init_by_array({0x123, 0x234, 0x345, 0x456}) first outputs.
  MersenneTwister mt(std::vector<std::int32_t>{0x123, 0x234, 0x345, 0x456});
  EXPECT_EQ(mt.genrand_int32(), 1067595299u);
  EXPECT_EQ(mt.genrand_int32(), 955945823u);
  EXPECT_EQ(mt.genrand_int32(), 477289528u);
}

struct RangedCase {
  std::int32_t seed;
  std::int32_t lo;
  std::int32_t hi;
  std::vector<std::int32_t> expected;
};

class RangedDraw : public ::testing::TestWithParam<RangedCase> {};

TEST_P(RangedDraw, ReproducesReferenceSequence) {
  const RangedCase& c = GetParam();
  MersenneTwister mt(c.seed);
  std::vector<std::int32_t> got;
  // The expected list also sets how many draws are made.
  for (std::size_t i = 0; i < c.expected.size(); ++i) got.push_back(mt.Next(c.lo, c.hi));
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(ReferenceSequences, RangedDraw,
                         ::testing::Values(RangedCase{0, 0, 99, {54, 59, 71, 84, 60, 85, 54, 84, 42, 62}},
                                           RangedCase{12345, 0, 3, {3, 3, 1, 0, 0, 0, 0, 3, 2, 2}}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

TEST(MersenneTwister, NegativeSeedIsReinterpretedAsUnsigned) {
  MersenneTwister mt(0);
  // -1 becomes 2^32 - 1, the same bits read as unsigned.
  EXPECT_EQ(mt.Initialize(-1), 4294967295u);
  MersenneTwister direct(0);
  direct.init_genrand(4294967295u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(mt.genrand_int32(), direct.genrand_int32());
}

TEST(MersenneTwister, EqualBoundsStillConsumeOneOutput) {
  MersenneTwister a(7);
  MersenneTwister b(7);
  EXPECT_EQ(a.Next(5, 5), 5);
  // Skips one output of b. If a.Next(5, 5) returned early without drawing, the two streams would
  // be one step apart below.
  b.genrand_int32();
  EXPECT_EQ(a.genrand_int32(), b.genrand_int32());
}

TEST(MersenneTwister, SwappedBoundsGiveTheSameDrawAsOrderedOnes) {
  MersenneTwister a(99);
  MersenneTwister b(99);
  for (int i = 0; i < 200; ++i) {
    const std::int32_t v = a.Next(3, 1);
    EXPECT_EQ(v, b.Next(1, 3));
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 3);
  }
  MersenneTwister c(3);
  std::set<std::int32_t> seen;
  // The bounds are swapped here as well, so 0 and -1 mean the range from -1 to 0, both included.
  for (int i = 0; i < 200; ++i) seen.insert(c.Next(0, -1));
  EXPECT_EQ(seen, (std::set<std::int32_t>{-1, 0}));
}

TEST(MersenneTwister, SingleBoundDrawIncludesTheBound) {
  MersenneTwister mt(1);
  std::set<std::int32_t> seen;
  // 500 draws over five values reach each of them, and the fixed seed makes the result the same on
  // every run.
  for (int i = 0; i < 500; ++i) seen.insert(mt.Next(4));
  EXPECT_EQ(seen, (std::set<std::int32_t>{0, 1, 2, 3, 4}));
}

TEST(MersenneTwister, LargestOutputMapsToTheUpperBound) {
  for (auto [lo, hi] : std::vector<std::pair<int, int>>{{0, 99}, {-5, 5}, {7, 7}, {0, 1}}) {
    MersenneTwister mt(0);
    MersenneTwisterTestPeer::ForceNextOutput(mt, 0xFFFFFFFFu);
    // The top output must scale to hi and not to hi + 1, even for the one-value range 7..7.
    EXPECT_EQ(mt.Next(lo, hi), hi) << lo << ".." << hi;
  }
  MersenneTwister mt(0);
  MersenneTwisterTestPeer::ForceNextOutput(mt, 0u);
  EXPECT_EQ(mt.Next(-5, 5), -5);
}

TEST(MersenneTwister, RealDrawsStayInTheirIntervals) {
  MersenneTwister mt(2024);
  for (int i = 0; i < 1000; ++i) {
    const double half_open = mt.NextDouble();
    EXPECT_GE(half_open, 0.0);
    EXPECT_LT(half_open, 1.0);
    const double open = mt.NextDoublePositive();
    EXPECT_GT(open, 0.0);
    EXPECT_LT(open, 1.0);
    const double closed = mt.NextDouble(true);
    EXPECT_GE(closed, 0.0);
    EXPECT_LE(closed, 1.0);
    const double fine = mt.Next53BitRes();
    EXPECT_GE(fine, 0.0);
    EXPECT_LT(fine, 1.0);
    const std::int32_t n = mt.Next();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, mt.MaxRandomInt());
  }
  MersenneTwister a(5);
  MersenneTwister b(5);
  // The half-open draw divides by 2^32, one more than the largest output, which is why it stays
  // below 1.
  EXPECT_EQ(a.NextDouble(), static_cast<double>(b.genrand_int32()) / 4294967296.0);
}

TEST(MersenneTwister, LargestOutputGivesOneOnlyForTheClosedDraw) {
  MersenneTwister mt(0);
  MersenneTwisterTestPeer::ForceNextOutput(mt, 0xFFFFFFFFu);
  // The closed draw divides by 2^32 - 1, so the largest output gives exactly 1.
  EXPECT_EQ(mt.genrand_real1(), 1.0);
  // Forced again because the draw above used up the first forced output.
  MersenneTwisterTestPeer::ForceNextOutput(mt, 0xFFFFFFFFu);
  EXPECT_LT(mt.genrand_real2(), 1.0);
}

TEST(MersenneTwister, AnEntropySeedSeedsAsTheSameGivenSeedWould) {
  MersenneTwister mt;
  for (int i = 0; i < 5; ++i) {
    const std::uint32_t s = mt.Initialize();
    MersenneTwister check(static_cast<std::int32_t>(s));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(mt.genrand_int32(), check.genrand_int32());
  }
}

// A clock's millisecond gave only a thousand seeds, and the same one to calls close together.
TEST(MersenneTwister, EntropySeedsSpanThe32Bits) {
  MersenneTwister mt;
  std::set<std::uint32_t> seeds;
  std::uint32_t largest = 0;
  for (int i = 0; i < 64; ++i) {
    const std::uint32_t s = mt.Initialize();
    seeds.insert(s);
    largest = std::max(largest, s);
  }
  // 64 draws of 32 bits repeat one with a chance of about 1 in 2 million, two almost never.
  EXPECT_GE(seeds.size(), 63u);
  EXPECT_GT(largest, 999u);
}

TEST(Random, ProcessWideInstanceForwardsToItsTwister) {
  Random& r = Random::Instance();
  EXPECT_EQ(&r, &Random::Instance());
  // Other tests in the process may already have drawn from the shared instance, so it is reseeded
  // before being compared.
  EXPECT_EQ(r.Initialize(0), 0u);
  MersenneTwister reference(0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.Next(0, 99), reference.Next(0, 99));
  EXPECT_EQ(r.Next(4), reference.Next(4));
  // Drawing from the member directly continues the same sequence, so there is one shared state
  // behind both ways of calling.
  EXPECT_EQ(r.mersenneTwister.Next(1, 6), reference.Next(1, 6));
}

}  // namespace
}  // namespace DungeonGenerator
