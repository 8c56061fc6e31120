// A long headless run of a level with random input: memory must stay flat. The game runs
// 100,000 frames (about 28 minutes of play at 60 frames a second) with random keys, mouse looks,
// the pause key and random presses of the buttons on screen; whenever a press leaves the level (for
// the menu or the next level) it is loaded again. The bytes held through operator new are sampled every 1,000
// frames after a warm-up, and what the late samples hold at least may exceed what the early ones held at most
// by a small bound only: a store of something per frame (64 bytes a frame is 5.8 MB here) fails.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/advertising.h"
#include "engine/character_controller_first_person.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/preferences_current.h"
#include "engine/preferences_in_memory.h"
#include "game/level_management.h"
#include "scenes/headless_game.h"
#include "tests/scenes/scene_fixture.h"
#include "tests/soak/allocation_counter.h"

namespace Dreadmere::testing {
namespace {

constexpr int kLevel = 1;  // the tutorial's dialogs pause the level, its skeletons chase
constexpr long kFrames = 100000;
constexpr long kWarmUpFrames = 10000;
constexpr long kSampleEvery = 1000;
constexpr std::size_t kSamplesCompared = 10;
constexpr std::int64_t kAllowedGrowthBytes = 1 << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t pages = 0;
  std::int64_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
}

// Every button on screen may be pressed but the one that opens a web page.
bool MayPress(const std::string& text) { return text != "Facebook"; }

class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint32_t seed) : rng_(seed) {}

  // This frame's input, after InputState::BeginFrame, from what the last GUI pass showed.
  void Play(engine::InputState& input, const std::vector<engine::GuiCommand>& lastPass) {
    static constexpr engine::Key kMoveKeys[] = {engine::Key::W,    engine::Key::A,    engine::Key::S,
                                                engine::Key::D,    engine::Key::Up,   engine::Key::Down,
                                                engine::Key::Left, engine::Key::Right};
    if (Chance(0.05)) {
      const engine::Key key = kMoveKeys[Below(std::size(kMoveKeys))];
      input.SetKey(key, !input.GetKey(key));
    }
    if (Chance(0.5)) input.AddMouseDelta(Between(-20, 20), Between(-5, 5));
    input.SetKey(engine::Key::Escape, Chance(0.005));
    // As the game's own loop does: Escape opens or closes the pause menu.
    if (input.GetKeyDown(engine::Key::Escape)) input.PressGuiButton("Options");
    if (Chance(0.02)) {
      std::vector<std::string> buttons;
      for (const engine::GuiCommand& c : lastPass)
        if (c.kind == engine::GuiCommandKind::Button && MayPress(c.text)) buttons.push_back(c.text);
      if (!buttons.empty()) input.PressGuiButton(buttons[Below(buttons.size())]);
    }
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  float Between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

  std::mt19937 rng_;
};

// The game as `dreadmere --headless` runs it: no log capture (the per-frame information lines
// are hidden, as in the game), an in-memory preference store and a silent advertising service.
class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    previousStore_ = engine::ReplaceCurrentPreferences(std::make_unique<engine::InMemoryPreferenceStore>());
    previousAds_ = engine::ReplaceCurrentAdvertising(std::make_unique<engine::LoggingAdvertisingService>());
    shownLevel_ = engine::Log::ShownLevel();
    engine::Log::SetShownLevel(engine::LogLevel::Warning);
  }
  void TearDown() override {
    game_.reset();
    engine::Log::SetShownLevel(shownLevel_);
    engine::InputState::Current().ReleaseAll();
    engine::ReplaceCurrentPreferences(std::move(previousStore_));
    engine::ReplaceCurrentAdvertising(std::move(previousAds_));
    ResetGameStatics();
  }

  HeadlessGame& game() { return *game_; }
  int ActiveScene() { return game_->app().engine().activeSceneNumber(); }
  engine::FirstPersonController* Controller() {
    engine::GameObject* p = game_->scene().FindWithTag("Player");
    return p ? p->GetComponent<engine::FirstPersonController>() : nullptr;
  }

  std::unique_ptr<HeadlessGame> game_ = std::make_unique<HeadlessGame>();

 private:
  std::unique_ptr<engine::PreferenceStore> previousStore_;
  std::unique_ptr<engine::AdvertisingService> previousAds_;
  engine::LogLevel shownLevel_ = engine::LogLevel::Info;
};

TEST_F(Soak, AHundredThousandFramesOfRandomPlayKeepMemoryFlat) {
  ASSERT_TRUE(game().Start(kLevel));
  engine::InputState& input = engine::InputState::Current();
  engine::HeadlessGui& gui = game().app().gui();
  RandomPlayer player(20261224);

  std::vector<std::int64_t> live;
  std::int64_t residentAfterWarmUp = 0;
  int reloads = 0;
  long framesPaused = 0;
  long framesMoving = 0;
  long framesOver = 0;  // dead, or the level completed
  for (long frame = 0; frame < kFrames; ++frame) {
    input.BeginFrame();
    player.Play(input, gui.lastPass());
    for (const std::string& text : input.TakeGuiPresses()) gui.PressButton(text);
    game().app().Step();
    if (ActiveScene() != kLevel) {
      ASSERT_TRUE(game().app().LoadScene(kLevel));
      ++reloads;
    }
    framesPaused += LevelManagement::Pause;
    framesOver += LevelManagement::PlayerDead || LevelManagement::EndLevel;
    if (engine::FirstPersonController* c = Controller()) framesMoving += c->canMove;
    if (frame + 1 == kWarmUpFrames) residentAfterWarmUp = ResidentBytes();
    if (frame + 1 > kWarmUpFrames && (frame + 1) % kSampleEvery == 0)
      live.push_back(soak::LiveAllocatedBytes());
  }
  const std::int64_t residentAtEnd = ResidentBytes();

  ASSERT_GE(live.size(), 2 * kSamplesCompared);
  const std::int64_t earlyMost = *std::max_element(live.begin(), live.begin() + kSamplesCompared);
  const std::int64_t lateLeast = *std::min_element(live.end() - kSamplesCompared, live.end());
  std::cout << "soak: " << kFrames << " frames, " << reloads << " reloads of level " << kLevel << ", "
            << framesPaused << " frames paused, " << framesMoving << " frames free to move, " << framesOver
            << " frames dead or done\n"
            << "soak: live bytes after warm-up at most " << earlyMost << ", at the end at least " << lateLeast
            << "; resident " << residentAfterWarmUp << " -> " << residentAtEnd << " bytes\n";
  // The run went through the states a player sees, not one screen for all of it.
  EXPECT_GT(framesPaused, 1000);
  EXPECT_GT(framesMoving, 1000);
  EXPECT_LE(lateLeast - earlyMost, kAllowedGrowthBytes);
  // AddressSanitizer holds freed memory in quarantine, so its resident size says little.
  if (!kUnderAddressSanitizer) {
    EXPECT_LE(residentAtEnd - residentAfterWarmUp, 16 * kAllowedGrowthBytes);
  }
}

}  // namespace
}  // namespace Dreadmere::testing
