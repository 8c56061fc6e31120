/*
 * Checks which track plays in each of the scenes 0 to 21 and what is logged when none can. The
 * fixture registers every scene with a headless app; a test then loads one by number and steps the
 * app before it looks at the audio source. The mapping from scene to track is also asked directly
 * through the static TrackOfScene, which needs no scene.
 */
#include "game/music_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/headless/headless_app.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sound_clip.h"

namespace Dreadmere {
namespace {

std::shared_ptr<engine::SoundClip> Track(const std::string& name) {
  auto clip = std::make_shared<engine::SoundClip>();
  clip->name = name;
  clip->length = 60;
  return clip;
}

// Every scene 0 to 21 holds one object named "Music" with an audio source and a MusicScript
// holding trackCount tracks named "track 0", "track 1", ...
class MusicTest : public ::testing::Test {
 protected:
  // The builder captures its settings by value, so it does not depend on this call's arguments
  // still existing when a scene is built. Calling this again replaces the setup of all the scenes,
  // which the test for missing parts relies on.
  void MakeScenes(std::size_t trackCount, bool withSource = true) {
    for (int number = 0; number <= 21; ++number)
      app_.engine().RegisterScene(number, [trackCount, withSource](engine::Scene& s) {
        engine::GameObject& music = s.CreateObject("Music");
        if (withSource) music.AddComponent<engine::AudioSource>();
        auto& script = music.AddComponent<MusicScript>();
        for (std::size_t i = 0; i < trackCount; ++i)
          script.Music.push_back(Track("track " + std::to_string(i)));
      });
  }

  // Looks the object up afresh on each call, so it follows the scene loaded last. It needs a
  // loaded scene that was built with a source.
  engine::AudioSource& Source() { return *app_.scene().Find("Music")->GetComponent<engine::AudioSource>(); }
  MusicScript& Script() { return *app_.scene().Find("Music")->GetComponent<MusicScript>(); }

  engine::HeadlessApp app_;
};

TEST_F(MusicTest, TracksTakeTurnsThroughTheTwentyLevels) {
  MakeScenes(4);
  // Indexed by level, so entry 0 is only a filler. The index repeats every four levels: level 6
  // gives (6 - 1) % 4 = 1, "track 1".
  const std::string expected[21] = {"",        "track 0", "track 1", "track 2", "track 3", "track 0",
                                    "track 1", "track 2", "track 3", "track 0", "track 1", "track 2",
                                    "track 3", "track 0", "track 1", "track 2", "track 3", "track 0",
                                    "track 1", "track 2", "track 3"};
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(app_.LoadScene(level));
    app_.Step();
    EXPECT_EQ(Script().Asource.get(), &Source());
    ASSERT_NE(Source().clip, nullptr);
    EXPECT_EQ(Source().clip->name, expected[level]);
    EXPECT_TRUE(Source().isPlaying());
    EXPECT_TRUE(Source().loop);
  }
}

TEST_F(MusicTest, LevelNinePlaysTheTrackOfLevelOne) {
  EXPECT_EQ(MusicScript::TrackOfScene(9), 0);
  EXPECT_EQ(MusicScript::TrackOfScene(1), 0);
  EXPECT_EQ(MusicScript::TrackOfScene(20), 3);
}

TEST_F(MusicTest, MenuAndCreditsPlayNothing) {
  MakeScenes(4);
  for (const int scene : {0, 21}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(app_.LoadScene(scene));
    app_.Step();
    EXPECT_EQ(Script().Asource.get(), &Source());
    EXPECT_EQ(Source().clip, nullptr);
    EXPECT_FALSE(Source().isPlaying());
  }
  // Numbers just outside the scene range on either side also give -1, the value for no track.
  EXPECT_EQ(MusicScript::TrackOfScene(-1), -1);
  EXPECT_EQ(MusicScript::TrackOfScene(22), -1);
}

TEST_F(MusicTest, MissingTrackOrSourceIsReportedAndNothingPlays) {
  engine::LogCapture log;
  MakeScenes(2);
  ASSERT_TRUE(app_.LoadScene(3));  // wants entry 2 of two
  app_.Step();
  EXPECT_FALSE(Source().isPlaying());
  ASSERT_TRUE(app_.LoadScene(2));  // entry 1 is there
  app_.Step();
  EXPECT_TRUE(Source().isPlaying());

  // All four tracks are present this time, so only the absent source can keep scene 1 silent.
  MakeScenes(4, false);
  ASSERT_TRUE(app_.LoadScene(1));
  app_.Step();
  std::vector<std::string> warnings;
  for (const auto& e : log.Entries())
    if (e.level == engine::LogLevel::Warning) warnings.push_back(e.text);
  // Comparing the whole list also proves that scene 2, loaded between the two failures, added no
  // warning and that each failure warned once.
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"Music has no track 2", "Music has no audio source to play on"}));
}

}  // namespace
}  // namespace Dreadmere
