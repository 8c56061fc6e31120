#include "game/level_management.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/advertising.h"
#include "engine/character_controller_first_person.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/game_center.h"
#include "game/game_settings.h"

namespace Dreadmere {

namespace {

// Ceiling for candy and the value a fresh or respawned player gets; with it the health bar is 200
// wide.
constexpr int kFullHealth = 100;

// Score arithmetic wraps like 32-bit two's complement instead of overflowing.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }
// The sum is formed in 64 bits, where two int32 values cannot overflow, and then cut down:
// 2147483647 + 1 gives -2147483648.
std::int32_t WrappingAdd(std::int32_t x, std::int32_t y) { return Wrap(std::int64_t{x} + y); }

// Element of a per-level array for a number counted from `first`.
template <class T, std::size_t N>
T& Numbered(std::array<T, N>& values, int number, int first, const char* what) {
  if (number < first || number >= first + static_cast<int>(N))
    throw std::out_of_range(std::string(what) + " of number " + std::to_string(number) + " does not exist");
  return values[static_cast<std::size_t>(number - first)];
}

}  // namespace

// Start passes these members, not the constants, to the advertising service, so a value assigned
// between construction and Start is the one used.
LevelManagement::LevelManagement()
    : gameId(GameSettings::kAdvertisingGameId), testMode(GameSettings::kAdvertisingTestMode) {}

int& LevelManagement::LevelUnlock(int level) { return Numbered(levelUnlocks_, level, 2, "Level unlock"); }
float& LevelManagement::LevelScore(int level) { return Numbered(levelScores_, level, 1, "Level score"); }
int& LevelManagement::Leaderboard(int number) { return Numbered(leaderboards_, number, 1, "Leaderboard"); }
int& LevelManagement::LevelCompletion(int level) {
  return Numbered(levelCompletions_, level, 1, "Level completion");
}

int LevelManagement::LevelBonus(int level) {
  // Not monotonic: level 9 gives less than level 8, as the level designers set it.
  static constexpr std::array<int, 20> bonus = {100,  500,   900,   1500,  3500,  5500,  6000,
                                                7000, 1100,  1300,  1500,  2000,  2500,  3000,
                                                5000, 10000, 15000, 20000, 50000, 100000};
  // Levels count from 1 and the array from 0: level 3 reads entry 2 and gives 900. The range test
  // comes first, so level 0, 21 or -1 never indexes the array.
  return level >= 1 && level <= 20 ? bonus[static_cast<std::size_t>(level - 1)] : 0;
}

std::int32_t LevelManagement::RoundedSeconds(float seconds) {
  // Ties go to the even integer (12.5 -> 12, 13.5 -> 14); only times that fit an int32 occur.
  const double rounded = std::nearbyint(static_cast<double>(seconds));
  // Tested before the cast, because converting a double outside the int32 range is undefined. The
  // negated form also catches NaN, which fails both comparisons and so gives 0.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return 0;
  return static_cast<std::int32_t>(rounded);
}

// Prefers the engine this component belongs to and falls back to the current one. Without either
// it gives -1, which matches no level, so End then adds no bonus and unlocks nothing.
int LevelManagement::ActiveSceneNumber() const {
  const engine::Engine* e = engine() ? engine() : engine::Engine::Current();
  return e ? e->activeSceneNumber() : -1;
}

// Does nothing when there is neither an own nor a current engine.
void LevelManagement::LoadScene(int number) const {
  if (engine::Engine* e = engine() ? engine() : engine::Engine::Current()) e->LoadScene(number);
}

void LevelManagement::SetTimeScale(float scale) const {
  if (engine::Engine* e = engine() ? engine() : engine::Engine::Current()) e->SetTimeScale(scale);
}

// Needs the object to be in a scene already, since the scene pointer is dereferenced unchecked.
// The player, game center and sound lookups may come back empty, and later uses of the player's
// controller and the hit sound test for that.
void LevelManagement::Start() {
  engine::CurrentAdvertising().Initialize(gameId, testMode);

  engine::Scene& scene = *gameObject().scene();
  player = scene.FindWithTag("Player");
  fpsContoller = player ? player->GetComponent<engine::FirstPersonController>() : nullptr;
  gameCenterObject = scene.FindWithTag("GameCenter");
  gameCenter = gameCenterObject ? gameCenterObject->GetComponent<GameCenter>() : nullptr;
  playerHitSound = gameObject().GetComponent<engine::AudioSource>();
  // Emptied first so that running Start again does not list the same objects twice.
  joysticks.clear();
  for (engine::GameObject* o : scene.FindAllWithTag("Joysticks")) joysticks.emplace_back(o);

  // These statics still hold the previous attempt's values after a scene load, so each has to be
  // reset here. A leftover EndLevel, for example, would stop the clock and lock the player's
  // movement.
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

  // Restores progress and volume, not the attempt state reset above, because Score, Lives and
  // health have no row in the tables.
  LoadFile();

  if (hitScreen) hitScreen->SetActive(false);
  // Has to follow LoadFile, which would otherwise replace the full volume with the stored one.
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
  const bool settingsOpen = screens && screens->TakesEscape();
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

// Derives the time from the engine's time since level load instead of adding up frames, so skipped
// frames lose nothing. Without an engine it yields startTime.
void LevelManagement::DoCountUp() {
  const engine::Engine* e = engine() ? engine() : engine::Engine::Current();
  const double sinceLoad = e ? e->time().timeSinceLevelLoad : 0.0;
  time = startTime + static_cast<float>(sinceLoad);
}

// Changes health alone; Update notices a value of 0 or less and handles the death. From 20 health
// a hit leaves -5.
void LevelManagement::Hit() {
  currentHealth = WrappingAdd(currentHealth, -25);
  StartRoutine(hitReset());
}

// The routine is started before the damage, unlike in Hit; the result is the same because hitReset
// does not touch health.
void LevelManagement::Hit2() {
  StartRoutine(hitReset());
  currentHealth = WrappingAdd(currentHealth, -15);
}

void LevelManagement::PlayerHit() { StartRoutine(hitReset()); }

namespace {
// The clamp applies to health only: at 97, a candy worth 5 gives 100 and still earns its full
// score.
void EatCandy(int health, int score) {
  LevelManagement::currentHealth = std::min(WrappingAdd(LevelManagement::currentHealth, health), kFullHealth);
  LevelManagement::Score = WrappingAdd(LevelManagement::Score, score);
}
}  // namespace

void LevelManagement::Candy1() { EatCandy(5, 100); }
void LevelManagement::Candy2() { EatCandy(10, 200); }
void LevelManagement::Candy3() { EatCandy(15, 300); }
void LevelManagement::Candy4() { EatCandy(50, 75000); }

// Called by Update while at least one life is left. It takes the life and the score but neither
// moves the player nor reloads the scene. Clearing the latch lets the next death be handled.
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
  if (level >= 1 && level <= kLevelCount) {
    Score = WrappingAdd(Score, LevelBonus(level));
    if (level < kLevelCount) LevelUnlock(level + 1) = 1;
    // Equal or lower scores leave the best unchanged.
    float& best = LevelScore(level);
    const float score = static_cast<float>(Score);
    if (best < score) best = score;
  }

  SaveFile();
}

void LevelManagement::SaveFile() {
  if (!progressKeeper) {
    engine::Log::Error("LevelManagement has no progress keeper; the progress is not saved");
    return;
  }
  progressKeeper->Save();
}

void LevelManagement::LoadFile() {
  if (!progressKeeper) {
    engine::Log::Error("LevelManagement has no progress keeper; the progress is not loaded");
    return;
  }
  progressKeeper->Load();
}

void LevelManagement::OnGUI() {
  if (screens && engine::Gui::Active()) screens->Draw(*this);
}

void LevelManagement::Ads() { engine::CurrentAdvertising().Show(); }

engine::Routine LevelManagement::hitReset() {
  if (hitScreen) hitScreen->SetActive(true);
  if (playerHitSound && hitSound) {
    // The clip is replaced before Play because the source plays whatever clip it holds at that
    // moment.
    playerHitSound->clip = hitSound;
    playerHitSound->loop = false;
    playerHitSound->Play();
  }
  co_await engine::WaitForSeconds{0.5f};
  // Tested again because the overlay object may have gone during the wait.
  if (hitScreen) hitScreen->SetActive(false);
}

}  // namespace Dreadmere
