#pragma once

// A fresh game for each test: the headless game with its physics world and every scene, an
// in-memory preference store (or a file one), a silent advertising service, and every static of
// the level controller and the menu back to zero as when the program starts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/advertising.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/preferences_current.h"
#include "engine/preferences_in_memory.h"
#include "game/level_management.h"
#include "scenes/headless_game.h"
#include "scenes/level_scene.h"
#include "tests/game/fixtures.h"
#include "ui/main_menu.h"

namespace Dreadmere::testing {

inline void ResetGameStatics() {
  ResetLevelStatics();
  MainMenu::Progress = {};
  MainMenu::SoundLevel = 0;
}

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    previousStore_ = engine::ReplaceCurrentPreferences(std::make_unique<engine::InMemoryPreferenceStore>());
    previousAds_ = engine::ReplaceCurrentAdvertising(std::make_unique<engine::LoggingAdvertisingService>());
    engine::AudioListener::SetVolume(1);
  }

  void TearDown() override {
    game_.reset();
    engine::ReplaceCurrentPreferences(std::move(previousStore_));
    engine::ReplaceCurrentAdvertising(std::move(previousAds_));
    engine::AudioListener::SetVolume(1);
    ResetGameStatics();
  }

  HeadlessGame& NewGame() {
    game_.reset();
    game_ = std::make_unique<HeadlessGame>();
    return *game_;
  }
  HeadlessGame& game() { return *game_; }
  // A restart of the program: the game goes, its statics start at zero again, the store stays.
  HeadlessGame& RestartGame() {
    game_.reset();
    ResetGameStatics();
    return NewGame();
  }

  LevelLayout* Layout() {
    engine::GameObject* level = game().scene().Find("Level");
    return level ? level->GetComponent<LevelLayout>() : nullptr;
  }
  engine::GameObject* Player() { return game().scene().FindWithTag("Player"); }
  LevelManagement* Level() {
    engine::GameObject* p = Player();
    return p ? p->GetComponent<LevelManagement>() : nullptr;
  }
  int ActiveScene() { return game().app().engine().activeSceneNumber(); }

  // Presses the button in the next frame, runs that frame and one more, so that the last GUI
  // pass shows what the press led to.
  void Press(const std::string& text) {
    ASSERT_TRUE(game().app().gui().LastPassHasText(text)) << "no \"" << text << "\" on screen";
    game().app().gui().PressButton(text);
    game().app().Step();
    ASSERT_TRUE(game().app().gui().unmatchedPresses().empty()) << text;
    game().app().Step();
  }

  engine::LogCapture quiet_;  // "Pause=" lines of every skeleton every frame

 private:
  std::unique_ptr<HeadlessGame> game_;
  std::unique_ptr<engine::PreferenceStore> previousStore_;
  std::unique_ptr<engine::AdvertisingService> previousAds_;
};

}  // namespace Dreadmere::testing
