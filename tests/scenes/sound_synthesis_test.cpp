#include "scenes/sound_synthesis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace Dreadmere {
namespace {

using namespace engine;

int Peak(const SoundClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

constexpr SoundEffect kEffects[] = {
    SoundEffect::CandyPickup,   SoundEffect::KeyPickup, SoundEffect::Hit,      SoundEffect::DoorOpen,
    SoundEffect::SkeletonGroan, SoundEffect::Footstep,  SoundEffect::Bubbling, SoundEffect::Click};

TEST(SoundSynthesisTest, EveryEffectIsAudibleMonoAndAsLongAsItsSamples) {
  std::set<std::string> names;
  for (SoundEffect e : kEffects) {
    const auto clip = SynthesiseEffect(e);
    ASSERT_FALSE(clip->samples.empty()) << EffectName(e);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, kSynthesisRate);
    EXPECT_FLOAT_EQ(clip->length, static_cast<float>(clip->samples.size()) / kSynthesisRate);
    EXPECT_GT(Peak(*clip), 3000) << EffectName(e) << " is too quiet to hear";
    EXPECT_EQ(clip->name, EffectName(e));
    names.insert(clip->name);
  }
  EXPECT_EQ(names.size(), std::size(kEffects));
}

TEST(SoundSynthesisTest, SynthesisIsTheSameOnEveryRun) {
  EXPECT_EQ(SynthesiseEffect(SoundEffect::Hit)->samples, SynthesiseEffect(SoundEffect::Hit)->samples);
  EXPECT_EQ(SynthesiseMusicTrack(2)->samples, SynthesiseMusicTrack(2)->samples);
}

TEST(SoundSynthesisTest, FourDistinctTracksThatLoopCleanly) {
  std::set<std::vector<std::int16_t>> tracks;
  for (int t = 0; t < kMusicTrackCount; ++t) {
    const auto clip = SynthesiseMusicTrack(t);
    EXPECT_EQ(clip->name, "Music" + std::to_string(t + 1));
    EXPECT_GT(clip->length, 10.0f) << "a track should not repeat every few seconds";
    EXPECT_LT(clip->length, 60.0f);
    EXPECT_GT(Peak(*clip), 3000);
    // The end fades to silence, so the jump back to the start does not click.
    EXPECT_LT(std::abs(static_cast<int>(clip->samples.back())), 64);
    tracks.insert(clip->samples);
  }
  EXPECT_EQ(tracks.size(), static_cast<std::size_t>(kMusicTrackCount));
}

TEST(SoundSynthesisTest, TrackNumbersOutsideTheFourGiveTheFirst) {
  EXPECT_EQ(SynthesiseMusicTrack(-1)->samples, SynthesiseMusicTrack(0)->samples);
  EXPECT_EQ(SynthesiseMusicTrack(4)->name, "Music1");
}

}  // namespace
}  // namespace Dreadmere
