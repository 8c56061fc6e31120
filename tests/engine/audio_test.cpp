#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/headless/headless_app.h"

namespace engine {
namespace {

// Only the name and length are filled in; the tests need no samples.
std::shared_ptr<SoundClip> Clip(std::string name, float length) {
  auto c = std::make_shared<SoundClip>();
  c->name = std::move(name);
  c->length = length;
  return c;
}

TEST(AudioTest, SourceStateFollowsPlayPauseStopAndLoop) {
  // Each step is a quarter second, so two steps bring the one-second clip to 0.5.
  HeadlessApp app(0.25f);
  AudioSource& s = app.scene().CreateObject("Music").AddComponent<AudioSource>();
  s.clip = Clip("theme", 1);
  s.Play();
  app.Step(2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.5f);
  s.Pause();
  app.Step(2);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.5f);
  s.UnPause();
  app.Step(2);  // reaches the end without loop
  EXPECT_FALSE(s.isPlaying());
  // Running out without loop rewinds to 0, whereas Pause above kept the position.
  EXPECT_EQ(s.time(), 0);
  s.loop = true;
  s.Play();
  app.Step(5);
  EXPECT_TRUE(s.isPlaying());
  // Five steps make 1.25 seconds, which wraps round the one-second clip to 0.25.
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  // Audio runs in real time: a paused game does not stop it.
  app.engine().SetTimeScale(0);
  app.Step(1);
  EXPECT_FLOAT_EQ(s.time(), 0.5f);
  s.Stop();
  ASSERT_GE(app.audio().events().size(), 4u);
  EXPECT_EQ(app.audio().events().front().kind, "play");
  EXPECT_EQ(app.audio().events().back().kind, "stop");
}

// Sets the master volume every frame, as the level controller does.
struct VolumeEveryFrame : ComponentOf<VolumeEveryFrame> {
  float volume = 1;
  void Update() override { AudioListener::SetVolume(volume); }
};

TEST(AudioTest, HeadlessRecordStaysBoundedWhenTheVolumeIsSetEveryFrame) {
  HeadlessApp app;
  VolumeEveryFrame& setter = app.scene().CreateObject("Level").AddComponent<VolumeEveryFrame>();
  const auto volumeEvents = [&] {
    std::size_t n = 0;
    for (const auto& e : app.audio().events()) n += e.kind == "volume";
    return n;
  };
  app.Step(10000);
  // Ten thousand equal settings may leave one event at most, so repeated values must not be
  // recorded.
  EXPECT_LE(volumeEvents(), 1u);
  // A real change is still told, once.
  setter.volume = 0.5f;
  app.Step(100);
  EXPECT_EQ(app.audio().events().back().kind, "volume");
  EXPECT_LE(volumeEvents(), 2u);

  // Any other churn keeps only the latest events.
  AudioSource& s = app.scene().CreateObject("Chase").AddComponent<AudioSource>();
  s.clip = Clip("chase", 10);
  // Each pass plays and pauses, so the loop produces far more events than the limit and the oldest
  // must be dropped.
  for (std::size_t i = 0; i < 3 * HeadlessAudio::kMaximumEvents; ++i) {
    s.Play();
    s.Pause();
  }
  EXPECT_EQ(app.audio().events().size(), HeadlessAudio::kMaximumEvents);
  EXPECT_EQ(app.audio().events().back().kind, "pause");
  EXPECT_EQ(app.audio().events().back().clip, "chase");
}

TEST(AudioTest, OneShotOutlivesItsSourceAndCleansUp) {
  HeadlessApp app(0.25f);
  GameObject& candy = app.scene().CreateObject("Candy");
  AudioSource* shot = AudioSource::PlayClipAtPoint(Clip("pickup", 0.5f), {1, 2, 3});
  ASSERT_NE(shot, nullptr);
  // The reference turns empty when the source is destroyed, which makes it fit to check after the
  // sound ends, unlike the raw pointer.
  Ref<AudioSource> ref = shot;
  EXPECT_EQ(shot->transform().position(), Vector3(1, 2, 3));
  app.scene().DestroyImmediate(candy);
  app.Step(1);
  EXPECT_TRUE(ref && ref->isPlaying());
  // The total is now 0.75 seconds, past the clip's 0.5, so the temporary object must be gone.
  app.Step(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(app.scene().ObjectCount(), 0u);
}

TEST(AudioTest, MasterVolumeIsClamped) {
  HeadlessApp app;
  AudioListener::SetVolume(0.5f);
  EXPECT_EQ(AudioListener::volume(), 0.5f);
  AudioListener::SetVolume(3);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::SetVolume(-1);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  // The volume is static and outlives this app, so it is put back to full for later tests.
  AudioListener::SetVolume(1);
}

TEST(AudioTest, GroupVolumesScaleTheirSourcesOnlyAndAreClamped) {
  AudioSource music, effect;
  music.group = AudioGroup::Music;
  music.volume = 0.5f;
  AudioListener::SetGroupVolume(AudioGroup::Music, 0.4f);
  EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.2f);
  EXPECT_FLOAT_EQ(effect.effectiveVolume(), 1.0f) << "effects keep their own volume";
  for (float bad : {-1.0f, 2.0f, std::nanf("")}) {
    AudioListener::SetGroupVolume(AudioGroup::Effects, bad);
    const float v = AudioListener::groupVolume(AudioGroup::Effects);
    EXPECT_TRUE(v >= 0 && v <= 1) << bad;
  }
  AudioListener::SetGroupVolume(AudioGroup::Music, 1);
  AudioListener::SetGroupVolume(AudioGroup::Effects, 1);
}

}  // namespace
}  // namespace engine
