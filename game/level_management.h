#pragma once

// The rules of one level attempt: health, lives, death, keys, score, the clock, the pause and
// end flags, and the bookkeeping when the exit is reached (best score, next level's unlock).
//
// One LevelManagement sits on the object tagged "Player" of every level scene. Its state lives
// in process-wide statics so that pickups, hazards, doors and skeletons can read and change it
// directly; the statics outlive scene loads. The level's screens (tutorial, head-up display,
// pause, level complete, death, loading) are its GUI pass, defined in ui/level_screens.cpp.
// SaveFile / LoadFile go through ui/progress_store.h.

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

namespace engine {
class FirstPersonController;
}

namespace Dreadmere {

class OptionsScreen;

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

  // Progress, restored by LoadFile at level start and written by SaveFile.
  static inline int Level2Unlock = 0, Level3Unlock = 0, Level4Unlock = 0, Level5Unlock = 0, Level6Unlock = 0,
                    Level7Unlock = 0, Level8Unlock = 0, Level9Unlock = 0, Level10Unlock = 0,
                    Level11Unlock = 0, Level12Unlock = 0, Level13Unlock = 0, Level14Unlock = 0,
                    Level15Unlock = 0, Level16Unlock = 0, Level17Unlock = 0, Level18Unlock = 0,
                    Level19Unlock = 0, Level20Unlock = 0;
  static inline float Level1Score = 0, Level2Score = 0, Level3Score = 0, Level4Score = 0, Level5Score = 0,
                      Level6Score = 0, Level7Score = 0, Level8Score = 0, Level9Score = 0, Level10Score = 0,
                      Level11Score = 0, Level12Score = 0, Level13Score = 0, Level14Score = 0,
                      Level15Score = 0, Level16Score = 0, Level17Score = 0, Level18Score = 0,
                      Level19Score = 0, Level20Score = 0;
  static inline int Leaderboard1 = 0, Leaderboard2 = 0, Leaderboard3 = 0, Leaderboard4 = 0, Leaderboard5 = 0,
                    Leaderboard6 = 0, Leaderboard7 = 0, Leaderboard8 = 0, Leaderboard9 = 0, Leaderboard10 = 0,
                    Leaderboard11 = 0, Leaderboard12 = 0, Leaderboard13 = 0, Leaderboard14 = 0,
                    Leaderboard15 = 0, Leaderboard16 = 0, Leaderboard17 = 0, Leaderboard18 = 0,
                    Leaderboard19 = 0, Leaderboard20 = 0;
  static inline int TopLeaderboard = 0;
  static inline int Level1Complete = 0, Level2Complete = 0, Level3Complete = 0, Level4Complete = 0,
                    Level5Complete = 0, Level6Complete = 0, Level7Complete = 0, Level8Complete = 0,
                    Level9Complete = 0, Level10Complete = 0, Level11Complete = 0, Level12Complete = 0,
                    Level13Complete = 0, Level14Complete = 0, Level15Complete = 0, Level16Complete = 0,
                    Level17Complete = 0, Level18Complete = 0, Level19Complete = 0, Level20Complete = 0;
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
  // The options screen, opened by the pause menu's "Settings" (ui/level_screens.cpp).
  std::shared_ptr<OptionsScreen> settings;
  bool SettingsOpen() const;  // ui/level_screens.cpp

  void Start() override;
  void Update() override;
  void OnGUI() override;  // ui/level_screens.cpp

 private:
  int ActiveSceneNumber() const;
  void LoadScene(int number) const;
  void SetTimeScale(float scale) const;
  void DrawTutorial();
  void DrawHeadUpDisplay();
  void DrawPauseMenu();
  void DrawLevelComplete();
  void DrawDeathScreen();
  void DrawLoading();
};

}  // namespace Dreadmere
