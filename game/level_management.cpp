#include "game/level_management.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/advertising.h"
#include "engine/character_controller_first_person.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/preferences_current.h"
#include "engine/scene.h"
#include "game/game_center.h"
#include "game/game_settings.h"
#include "ui/progress_store.h"

namespace Dreadmere {

namespace {

constexpr int kFullHealth = 100;

// Score arithmetic wraps like 32-bit two's complement instead of overflowing.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }
std::int32_t WrappingAdd(std::int32_t x, std::int32_t y) { return Wrap(std::int64_t{x} + y); }

// The progress statics and their fields in the stored record, so that the store's format lives in
// ui/progress_store.h alone.
template <class T>
struct ProgressField {
  T* field;
  T ProgressValues::*stored;
};

const std::array<ProgressField<int>, 67> kIntProgress = {{
    {&LevelManagement::Level2Unlock, &ProgressValues::Level2Unlock},
    {&LevelManagement::Level3Unlock, &ProgressValues::Level3Unlock},
    {&LevelManagement::Level4Unlock, &ProgressValues::Level4Unlock},
    {&LevelManagement::Level5Unlock, &ProgressValues::Level5Unlock},
    {&LevelManagement::Level6Unlock, &ProgressValues::Level6Unlock},
    {&LevelManagement::Level7Unlock, &ProgressValues::Level7Unlock},
    {&LevelManagement::Level8Unlock, &ProgressValues::Level8Unlock},
    {&LevelManagement::Level9Unlock, &ProgressValues::Level9Unlock},
    {&LevelManagement::Level10Unlock, &ProgressValues::Level10Unlock},
    {&LevelManagement::Level11Unlock, &ProgressValues::Level11Unlock},
    {&LevelManagement::Level12Unlock, &ProgressValues::Level12Unlock},
    {&LevelManagement::Level13Unlock, &ProgressValues::Level13Unlock},
    {&LevelManagement::Level14Unlock, &ProgressValues::Level14Unlock},
    {&LevelManagement::Level15Unlock, &ProgressValues::Level15Unlock},
    {&LevelManagement::Level16Unlock, &ProgressValues::Level16Unlock},
    {&LevelManagement::Level17Unlock, &ProgressValues::Level17Unlock},
    {&LevelManagement::Level18Unlock, &ProgressValues::Level18Unlock},
    {&LevelManagement::Level19Unlock, &ProgressValues::Level19Unlock},
    {&LevelManagement::Level20Unlock, &ProgressValues::Level20Unlock},
    {&LevelManagement::Leaderboard1, &ProgressValues::Leaderboard1},
    {&LevelManagement::Leaderboard2, &ProgressValues::Leaderboard2},
    {&LevelManagement::Leaderboard3, &ProgressValues::Leaderboard3},
    {&LevelManagement::Leaderboard4, &ProgressValues::Leaderboard4},
    {&LevelManagement::Leaderboard5, &ProgressValues::Leaderboard5},
    {&LevelManagement::Leaderboard6, &ProgressValues::Leaderboard6},
    {&LevelManagement::Leaderboard7, &ProgressValues::Leaderboard7},
    {&LevelManagement::Leaderboard8, &ProgressValues::Leaderboard8},
    {&LevelManagement::Leaderboard9, &ProgressValues::Leaderboard9},
    {&LevelManagement::Leaderboard10, &ProgressValues::Leaderboard10},
    {&LevelManagement::Leaderboard11, &ProgressValues::Leaderboard11},
    {&LevelManagement::Leaderboard12, &ProgressValues::Leaderboard12},
    {&LevelManagement::Leaderboard13, &ProgressValues::Leaderboard13},
    {&LevelManagement::Leaderboard14, &ProgressValues::Leaderboard14},
    {&LevelManagement::Leaderboard15, &ProgressValues::Leaderboard15},
    {&LevelManagement::Leaderboard16, &ProgressValues::Leaderboard16},
    {&LevelManagement::Leaderboard17, &ProgressValues::Leaderboard17},
    {&LevelManagement::Leaderboard18, &ProgressValues::Leaderboard18},
    {&LevelManagement::Leaderboard19, &ProgressValues::Leaderboard19},
    {&LevelManagement::Leaderboard20, &ProgressValues::Leaderboard20},
    {&LevelManagement::Level1Complete, &ProgressValues::Level1Complete},
    {&LevelManagement::Level2Complete, &ProgressValues::Level2Complete},
    {&LevelManagement::Level3Complete, &ProgressValues::Level3Complete},
    {&LevelManagement::Level4Complete, &ProgressValues::Level4Complete},
    {&LevelManagement::Level5Complete, &ProgressValues::Level5Complete},
    {&LevelManagement::Level6Complete, &ProgressValues::Level6Complete},
    {&LevelManagement::Level7Complete, &ProgressValues::Level7Complete},
    {&LevelManagement::Level8Complete, &ProgressValues::Level8Complete},
    {&LevelManagement::Level9Complete, &ProgressValues::Level9Complete},
    {&LevelManagement::Level10Complete, &ProgressValues::Level10Complete},
    {&LevelManagement::Level11Complete, &ProgressValues::Level11Complete},
    {&LevelManagement::Level12Complete, &ProgressValues::Level12Complete},
    {&LevelManagement::Level13Complete, &ProgressValues::Level13Complete},
    {&LevelManagement::Level14Complete, &ProgressValues::Level14Complete},
    {&LevelManagement::Level15Complete, &ProgressValues::Level15Complete},
    {&LevelManagement::Level16Complete, &ProgressValues::Level16Complete},
    {&LevelManagement::Level17Complete, &ProgressValues::Level17Complete},
    {&LevelManagement::Level18Complete, &ProgressValues::Level18Complete},
    {&LevelManagement::Level19Complete, &ProgressValues::Level19Complete},
    {&LevelManagement::Level20Complete, &ProgressValues::Level20Complete},
    {&LevelManagement::Score1000, &ProgressValues::Score1000},
    {&LevelManagement::Score2000, &ProgressValues::Score2000},
    {&LevelManagement::Score5000, &ProgressValues::Score5000},
    {&LevelManagement::Score10000, &ProgressValues::Score10000},
    {&LevelManagement::Score20000, &ProgressValues::Score20000},
    {&LevelManagement::Score40000, &ProgressValues::Score40000},
    {&LevelManagement::Score100000, &ProgressValues::Score100000},
    {&LevelManagement::TopLeaderboard, &ProgressValues::TopLeaderboard},
}};
const std::array<ProgressField<float>, 21> kRealProgress = {{
    {&LevelManagement::Level1Score, &ProgressValues::Level1Score},
    {&LevelManagement::Level2Score, &ProgressValues::Level2Score},
    {&LevelManagement::Level3Score, &ProgressValues::Level3Score},
    {&LevelManagement::Level4Score, &ProgressValues::Level4Score},
    {&LevelManagement::Level5Score, &ProgressValues::Level5Score},
    {&LevelManagement::Level6Score, &ProgressValues::Level6Score},
    {&LevelManagement::Level7Score, &ProgressValues::Level7Score},
    {&LevelManagement::Level8Score, &ProgressValues::Level8Score},
    {&LevelManagement::Level9Score, &ProgressValues::Level9Score},
    {&LevelManagement::Level10Score, &ProgressValues::Level10Score},
    {&LevelManagement::Level11Score, &ProgressValues::Level11Score},
    {&LevelManagement::Level12Score, &ProgressValues::Level12Score},
    {&LevelManagement::Level13Score, &ProgressValues::Level13Score},
    {&LevelManagement::Level14Score, &ProgressValues::Level14Score},
    {&LevelManagement::Level15Score, &ProgressValues::Level15Score},
    {&LevelManagement::Level16Score, &ProgressValues::Level16Score},
    {&LevelManagement::Level17Score, &ProgressValues::Level17Score},
    {&LevelManagement::Level18Score, &ProgressValues::Level18Score},
    {&LevelManagement::Level19Score, &ProgressValues::Level19Score},
    {&LevelManagement::Level20Score, &ProgressValues::Level20Score},
    {&LevelManagement::SoundLevel, &ProgressValues::SoundLevel},
}};

ProgressValues CurrentProgress() {
  ProgressValues values;
  for (const auto& f : kIntProgress) values.*f.stored = *f.field;
  for (const auto& f : kRealProgress) values.*f.stored = *f.field;
  return values;
}

void ApplyProgress(const ProgressValues& values) {
  for (const auto& f : kIntProgress) *f.field = values.*f.stored;
  for (const auto& f : kRealProgress) *f.field = values.*f.stored;
}

}  // namespace

LevelManagement::LevelManagement()
    : gameId(GameSettings::kAdvertisingGameId), testMode(GameSettings::kAdvertisingTestMode) {}

int LevelManagement::LevelBonus(int level) {
  // Not monotonic: level 9 gives less than level 8, as the level designers set it.
  static constexpr std::array<int, 20> bonus = {100,  500,   900,   1500,  3500,  5500,  6000,
                                                7000, 1100,  1300,  1500,  2000,  2500,  3000,
                                                5000, 10000, 15000, 20000, 50000, 100000};
  return level >= 1 && level <= 20 ? bonus[static_cast<std::size_t>(level - 1)] : 0;
}

std::int32_t LevelManagement::RoundedSeconds(float seconds) {
  // Ties go to the even integer (12.5 -> 12, 13.5 -> 14); only times that fit an int32 occur.
  const double rounded = std::nearbyint(static_cast<double>(seconds));
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return 0;
  return static_cast<std::int32_t>(rounded);
}

int LevelManagement::ActiveSceneNumber() const {
  const engine::Engine* e = engine() ? engine() : engine::Engine::Current();
  return e ? e->activeSceneNumber() : -1;
}

void LevelManagement::LoadScene(int number) const {
  if (engine::Engine* e = engine() ? engine() : engine::Engine::Current()) e->LoadScene(number);
}

void LevelManagement::SetTimeScale(float scale) const {
  if (engine::Engine* e = engine() ? engine() : engine::Engine::Current()) e->SetTimeScale(scale);
}

void LevelManagement::Start() {
  engine::CurrentAdvertising().Initialize(gameId, testMode);

  engine::Scene& scene = *gameObject().scene();
  player = scene.FindWithTag("Player");
  fpsContoller = player ? player->GetComponent<engine::FirstPersonController>() : nullptr;
  gameCenterObject = scene.FindWithTag("GameCenter");
  gameCenter = gameCenterObject ? gameCenterObject->GetComponent<GameCenter>() : nullptr;
  playerHitSound = gameObject().GetComponent<engine::AudioSource>();
  joysticks.clear();
  for (engine::GameObject* o : scene.FindAllWithTag("Joysticks")) joysticks.emplace_back(o);

  LevelComplete = false;
  PlayerDead = false;
  currentHealth = kFullHealth;
  Lives = 1;
  KeyNum = 0;
  Dead = false;
  Score = 0;
  startTime = 0;
  EndLevel = false;
  guiMethod = 0;
  Pause = false;
  option = false;

  LoadFile();

  if (hitScreen) hitScreen->SetActive(false);
  if (ActiveSceneNumber() == 1) SoundLevel = 1;
  loading = false;
  LevelKeyNum = 1;
}

void LevelManagement::OpenPauseMenu() {
  option = true;
  SetTimeScale(0);
  Pause = true;
}

void LevelManagement::ClosePauseMenu() {
  Pause = false;
  option = false;
  SetTimeScale(1);
}

void LevelManagement::Update() {
  engine::AudioListener::SetVolume(SoundLevel);

  // Once per frame (the GUI pass may run several times a frame).
  // The options screen takes its own Escape (back to the pause menu).
  const bool settingsOpen = settings && SettingsOpen();
  if (engine::InputState::Current().GetKeyDown(engine::Key::Escape) && !EndLevel && !Dead && !loading &&
      !settingsOpen)
    option ? ClosePauseMenu() : OpenPauseMenu();

  if (!PlayerDead && !EndLevel) DoCountUp();

  PowerHeight = 2 * currentHealth;

  if (currentHealth <= 0) {
    PlayerDead = true;
    if (a == 0) {
      a = 1;
      if (Lives >= 1) Respawn();
    }
    currentHealth = kFullHealth;
  }

  if (Lives <= 0) {
    Dead = true;
    PlayerDead = true;
  }

  if (fpsContoller) fpsContoller->canMove = !PlayerDead && !EndLevel && !Pause;

  if (LevelComplete) {
    Ads();
    End();
  }
}

void LevelManagement::DoCountUp() {
  const engine::Engine* e = engine() ? engine() : engine::Engine::Current();
  const double sinceLoad = e ? e->time().timeSinceLevelLoad : 0.0;
  time = startTime + static_cast<float>(sinceLoad);
}

void LevelManagement::Hit() {
  currentHealth = WrappingAdd(currentHealth, -25);
  StartRoutine(hitReset());
}

void LevelManagement::Hit2() {
  StartRoutine(hitReset());
  currentHealth = WrappingAdd(currentHealth, -15);
}

void LevelManagement::PlayerHit() { StartRoutine(hitReset()); }

namespace {
void EatCandy(int health, int score) {
  LevelManagement::currentHealth = std::min(WrappingAdd(LevelManagement::currentHealth, health), kFullHealth);
  LevelManagement::Score = WrappingAdd(LevelManagement::Score, score);
}
}  // namespace

void LevelManagement::Candy1() { EatCandy(5, 100); }
void LevelManagement::Candy2() { EatCandy(10, 200); }
void LevelManagement::Candy3() { EatCandy(15, 300); }
void LevelManagement::Candy4() { EatCandy(50, 75000); }

void LevelManagement::Respawn() {
  Lives = WrappingAdd(Lives, -1);
  Score = 0;
  a = 0;
  PlayerDead = false;
  currentHealth = kFullHealth;
}

void LevelManagement::End() {
  LevelComplete = false;
  const std::int64_t raw = std::int64_t{Lives} * WrappingAdd(currentHealth, Score);
  Score = WrappingAdd(Wrap(raw), Wrap(-std::int64_t{RoundedSeconds(time)}));
  EndLevel = true;

  const int level = ActiveSceneNumber();
  if (level >= 1 && level <= 20) {
    Score = WrappingAdd(Score, LevelBonus(level));
    ProgressValues progress = CurrentProgress();
    if (int* unlock = progress.LevelUnlock(level + 1)) *unlock = 1;
    // Equal or lower scores leave the best unchanged.
    float& best = *progress.LevelScore(level);
    const float score = static_cast<float>(Score);
    if (best < score) best = score;
    ApplyProgress(progress);
  }

  SaveFile();
}

void LevelManagement::SaveFile() { Save(CurrentProgress(), engine::CurrentPreferences()); }

void LevelManagement::LoadFile() {
  // A key that is missing or unreadable keeps its static's current value; the rest still load.
  ProgressValues values = CurrentProgress();
  Load(values, engine::CurrentPreferences());
  ApplyProgress(values);
}

void LevelManagement::Ads() { engine::CurrentAdvertising().Show(); }

engine::Routine LevelManagement::hitReset() {
  if (hitScreen) hitScreen->SetActive(true);
  if (playerHitSound && hitSound) {
    playerHitSound->clip = hitSound;
    playerHitSound->loop = false;
    playerHitSound->Play();
  }
  co_await engine::WaitForSeconds{0.5f};
  if (hitScreen) hitScreen->SetActive(false);
}

}  // namespace Dreadmere
