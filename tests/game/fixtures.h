#pragma once

// Fixture scenes for the game's behaviour scripts on the headless backend.
//
// A LevelFixture registers scenes 0 to 21: every level scene (1 to 20) holds a player object
// tagged "Player" with its audio source, first-person controller and LevelManagement (skin,
// bars, hit sound and hit overlay filled in), and an object tagged "GameCenter". Scenes 0 and
// 21 hold one object named "Main menu" / "Credits", so a test can tell where a button led.
// The preference store and the advertising service are fresh in-memory ones for every test,
// and every LevelManagement static starts at zero, as at the start of the program.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/advertising.h"
#include "engine/audio.h"
#include "engine/character_controller.h"
#include "engine/character_controller_first_person.h"
#include "engine/cursor.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/gui_style.h"
#include "engine/headless/headless_app.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/preferences_current.h"
#include "engine/preferences_in_memory.h"
#include "engine/scene.h"
#include "engine/sound_clip.h"
#include "game/game_center.h"
#include "game/level_management.h"
#include "ui/level_ui.h"

namespace Dreadmere::testing {

// Every static of LevelManagement back to zero / false, as when the program starts.
inline void ResetLevelStatics() {
  using LM = LevelManagement;
  LM::KeyNum = 0;
  LM::LevelKeyNum = 0;
  LM::EndLevel = false;
  LM::currentHealth = 0;
  LM::Lives = 0;
  LM::PlayerDead = false;
  LM::Score = 0;
  LM::guiMethod = 0;
  LM::Pause = false;
  LM::LevelComplete = false;
  LM::SoundLevel = 0;
  for (int level = 2; level <= LM::kLevelCount; ++level) LM::LevelUnlock(level) = 0;
  for (int level = 1; level <= LM::kLevelCount; ++level) {
    LM::LevelScore(level) = 0;
    LM::Leaderboard(level) = 0;
    LM::LevelCompletion(level) = 0;
  }
  LM::TopLeaderboard = 0;
  LM::Score1000 = 0;
  LM::Score2000 = 0;
  LM::Score5000 = 0;
  LM::Score10000 = 0;
  LM::Score20000 = 0;
  LM::Score40000 = 0;
  LM::Score100000 = 0;
}

// A skin whose custom styles 0 to 6 are named "custom0" ... "custom6", so recorded commands
// show which style they used.
inline std::shared_ptr<const engine::GuiSkin> NumberedSkin() {
  auto skin = std::make_shared<engine::GuiSkin>();
  skin->name = "level skin";
  for (int i = 0; i <= 6; ++i) {
    engine::GuiStyle style;
    style.name = "custom" + std::to_string(i);
    skin->customStyles.push_back(style);
  }
  return skin;
}

inline std::shared_ptr<engine::Texture> NamedTexture(std::string name) {
  auto t = std::make_shared<engine::Texture>();
  t->name = std::move(name);
  return t;
}

inline std::shared_ptr<engine::SoundClip> NamedClip(std::string name) {
  auto clip = std::make_shared<engine::SoundClip>();
  clip->name = std::move(name);
  clip->length = 0.2f;
  return clip;
}

class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLevelStatics();
    previousStore_ = engine::ReplaceCurrentPreferences(std::make_unique<engine::InMemoryPreferenceStore>());
    previousAds_ = engine::ReplaceCurrentAdvertising(std::make_unique<engine::LoggingAdvertisingService>());
    engine::AudioListener::SetVolume(1);
  }

  void TearDown() override {
    physics_.reset();
    app_.reset();
    engine::ReplaceCurrentPreferences(std::move(previousStore_));
    engine::ReplaceCurrentAdvertising(std::move(previousAds_));
    engine::AudioListener::SetVolume(1);
    ResetLevelStatics();
  }

  // Creates the headless app with a fixed frame step and registers scenes 0 to 21.
  engine::HeadlessApp& MakeApp(float step = 1.0f / 60.0f, int screenWidth = 1024, int screenHeight = 768) {
    app_ = std::make_unique<engine::HeadlessApp>(step, screenWidth, screenHeight);
    app_->engine().RegisterScene(0, [](engine::Scene& s) { s.CreateObject("Main menu"); });
    app_->engine().RegisterScene(21, [](engine::Scene& s) { s.CreateObject("Credits"); });
    for (int level = 1; level <= 20; ++level)
      app_->engine().RegisterScene(level, [this](engine::Scene& s) { BuildLevel(s); });
    return *app_;
  }

  // Makes the app (when not made yet), loads the level and runs its first frame, in which the
  // level controller starts.
  void StartLevel(int level, float step = 1.0f / 60.0f) {
    if (!app_) MakeApp(step);
    ASSERT_TRUE(app_->LoadScene(level));
    app_->Step();
    ASSERT_NE(Level(), nullptr);
  }

  // Adds the physics, so that bodies moving into shapes raise contact and trigger hooks.
  engine::PhysicsWorld& EnablePhysics() {
    if (!physics_) physics_ = std::make_unique<engine::PhysicsWorld>(app_->engine());
    return *physics_;
  }

  engine::HeadlessApp& app() { return *app_; }
  engine::Scene& scene() { return app_->scene(); }
  engine::HeadlessGui& gui() { return app_->gui(); }
  int ActiveScene() { return app_->engine().activeSceneNumber(); }

  engine::GameObject* Player() { return scene().FindWithTag("Player"); }
  LevelManagement* Level() {
    engine::GameObject* p = Player();
    return p ? p->GetComponent<LevelManagement>() : nullptr;
  }
  engine::FirstPersonController* Controller() {
    engine::GameObject* p = Player();
    return p ? p->GetComponent<engine::FirstPersonController>() : nullptr;
  }
  // The hit overlay; it stays findable by name while hidden.
  engine::GameObject* HitScreen() {
    for (engine::GameObject* o : scene().AllObjects())
      if (o->name() == "Hit screen") return o;
    return nullptr;
  }

  engine::InMemoryPreferenceStore& Store() {
    return dynamic_cast<engine::InMemoryPreferenceStore&>(engine::CurrentPreferences());
  }
  engine::LoggingAdvertisingService& Ads() {
    return dynamic_cast<engine::LoggingAdvertisingService&>(engine::CurrentAdvertising());
  }

  // Extra content for the next level scene built, after the standard objects.
  std::function<void(engine::Scene&)> extraContent;

 private:
  void BuildLevel(engine::Scene& s) {
    engine::GameObject& hitScreen = s.CreateObject("Hit screen");
    engine::GameObject& center = s.CreateObject("Game center");
    center.SetTag("GameCenter");
    center.AddComponent<GameCenter>();

    engine::GameObject& player = s.CreateObject("Player");
    player.SetTag("Player");
    player.AddComponent<engine::AudioSource>();
    player.AddComponent<engine::CharacterController>();
    player.AddComponent<engine::FirstPersonController>();
    LevelManagement& level = player.AddComponent<LevelManagement>();
    level.s1 = NumberedSkin();
    level.PowerBar = NamedTexture("power bar");
    level.PowerBarBack = NamedTexture("power bar back");
    level.RedPowerBar = NamedTexture("red power bar");
    level.hitSound = NamedClip("hit sound");
    level.hitScreen = hitScreen;
    AttachLevelUi(level);
    if (extraContent) extraContent(s);
  }

  std::unique_ptr<engine::HeadlessApp> app_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::PreferenceStore> previousStore_;
  std::unique_ptr<engine::AdvertisingService> previousAds_;
};

}  // namespace Dreadmere::testing
