/*
 * Pins the curve DistanceGain follows from full volume to silence, including distances that are
 * not finite.
 */
#include "engine/desktop/sdl_mixer_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::desktop {
namespace {

TEST(DistanceGainTest, FullNearbyLinearFadeSilentFarAway) {
  struct Case {
    float distance, gain;
  };
  // Between 1 and 30 the gain is (30 - d) / 29, so 15.5 gives 0.5; a negative distance counts as
  // near.
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{15.5f, 0.5f}, Case{30, 0}, Case{1000, 0}, Case{-2, 1}})
    EXPECT_NEAR(DistanceGain(c.distance), c.gain, 1e-5) << c.distance;
  EXPECT_EQ(DistanceGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(DistanceGain(std::numeric_limits<float>::infinity()), 0.0f);
}

}  // namespace
}  // namespace engine::desktop
