#pragma once

// The rules of one level attempt: health, lives, death, keys, score, the clock, the pause and
// end flags, and the bookkeeping when the exit is reached (best score, next level's unlock).
//
// One LevelManagement sits on the object tagged "Player" of every level scene. Its state lives
// in process-wide statics so that pickups, hazards, doors and skeletons can read and change it
// directly; the statics outlive scene loads. The level's screens (tutorial, head-up display,
// pause, level complete, death, loading) are drawn in its GUI pass by the LevelGui it is given,
// and SaveFile / LoadFile go through the LevelProgressKeeper it is given; ui/ provides both.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/gui_style.h"
#include "engine/image.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/sound_clip.h"
#include "game/level_gui.h"
#include "game/level_progress_keeper.h"

namespace engine {
class FirstPersonController;
}

namespace Dreadmere {

class GameCenter;

class LevelManagement : public engine::ComponentOf<LevelManagement> {
 public:
  LevelManagement();

  // Scene content and per-attempt state, in declared order.
  std::shared_ptr<const engine::GuiSkin> s1;
  std::shared_ptr<engine::Texture> PowerBar;
  int PowerHeight = 0;  // width of the health bar fill: 2 x currentHealth
  std::shared_ptr<engine::Texture> PowerBarBack;
  std::shared_ptr<engine::Texture> RedPowerBar;
  float native_width = 1024;
  float native_height = 768;
  engine::Ref<engine::GameObject> SpawnPoint;
  engine::Ref<engine::GameObject> Blood;
  int a = 0;  // death latch: 1 once a death was handled, cleared by Respawn
  engine::Ref<engine::GameObject> BSpawn;
  bool Dead = false;  // no lives left; drives the death screen
  float startTime = 0;
  float time = 0;  // elapsed level time in seconds
  int minutes = 0;
  int seconds = 0;
  std::string timeStr;
  engine::GuiStyle style3;
  bool option = false;  // the pause menu is open
  int c = 0;            // frame counter of the "Loading" animation
  bool loading = false;
  engine::Ref<engine::FirstPersonController> playerController;
  engine::Ref<engine::GameObject> gameCenterObject;
  engine::Ref<GameCenter> gameCenter;
  engine::Ref<engine::GameObject> hitScreen;  // overlay shown for 0.5 s on every hit
  engine::Ref<engine::AudioSource> playerHitSound;
  std::shared_ptr<engine::SoundClip> hitSound;
  std::vector<engine::Ref<engine::GameObject>> joysticks;
  engine::Ref<engine::FirstPersonController> fpsContoller;
  engine::Ref<engine::GameObject> player;
  std::string gameId;
  bool testMode = false;

  // Shared level state. Plain statics start at zero or false when the program starts.
  static inline int KeyNum = 0;
  static inline int LevelKeyNum = 0;
  static inline bool EndLevel = false;
  static inline int currentHealth = 0;
  static inline int Lives = 0;
  static inline bool PlayerDead = false;
  static inline int Score = 0;
  static inline int guiMethod = 0;  // tutorial step of level 1
  static inline bool Pause = false;
  static inline bool LevelComplete = false;

  // Progress, restored by LoadFile at level start and written by SaveFile. The numbered statics
  // are kept per level: LevelUnlock(N) is Level<N>Unlock, LevelScore(N) is Level<N>Score,
  // Leaderboard(N) is Leaderboard<N> and LevelCompletion(N) is Level<N>Complete. A number outside
  // the level's range throws std::out_of_range.
  static constexpr int kLevelCount = 20;
  static int& LevelUnlock(int level);      // level 2 ... 20 (level 1 is always playable)
  static float& LevelScore(int level);     // best score of level 1 ... 20
  static int& Leaderboard(int number);     // 1 ... 20, stored only
  static int& LevelCompletion(int level);  // 1 ... 20, stored only
  static inline int TopLeaderboard = 0;
  static inline int Score1000 = 0, Score2000 = 0, Score5000 = 0, Score10000 = 0, Score20000 = 0,
                    Score40000 = 0, Score100000 = 0;
  static inline float SoundLevel = 0;  // master volume, 0 to 1

  // Damage: Hit takes 25, Hit2 15; neither clamps, so health can go below 0.
  void Hit();
  void Hit2();
  void PlayerHit();  // the hit feedback without damage
  // Candy: health up (clamped at 100), then score up.
  void Candy1();
  void Candy2();
  void Candy3();
  void Candy4();
  void End();
  void Respawn();
  void DoCountUp();
  void Ads();
  void SaveFile();
  void LoadFile();
  // Scene content: the screens of the GUI pass and the keeper of the progress statics. Without
  // a keeper, SaveFile and LoadFile log an error and change nothing.
  std::shared_ptr<LevelGui> screens;
  std::shared_ptr<LevelProgressKeeper> progressKeeper;
  // Shows the hit overlay and plays the hit sound, for 0.5 s of game time.
  engine::Routine hitReset();

  // The level bonus End adds for level 1 to 20; 0 for any other number.
  static int LevelBonus(int level);
  // Round to nearest, ties to even, of the time in double precision.
  static std::int32_t RoundedSeconds(float seconds);

  // What "Options" and the pause menu's "Resume" do; Escape does one or the other while the
  // head-up display shows (neither dead nor at the end), so it toggles the pause menu.
  void OpenPauseMenu();
  void ClosePauseMenu();

  // The active scene's number, a scene load and the global time scale, for the level's screens.
  int ActiveSceneNumber() const;
  void LoadScene(int number) const;
  void SetTimeScale(float scale) const;

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  static inline std::array<int, kLevelCount - 1> levelUnlocks_{};
  static inline std::array<float, kLevelCount> levelScores_{};
  static inline std::array<int, kLevelCount> leaderboards_{};
  static inline std::array<int, kLevelCount> levelCompletions_{};
};

}  // namespace Dreadmere
