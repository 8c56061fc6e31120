#pragma once

// The saved progress of the game: unlocks, best scores and the carried-along leaderboard,
// completion and milestone values, kept in the preference store under "Save1" ... "Save88".
//
// The level controller and the main menu each keep their own copy of these values and meet only
// through the store, so the key format lives here once. Number texts are written and read without
// the C locale (to_chars / from_chars), so a store written on one machine reads back on any other.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/preferences.h"

namespace Dreadmere {

// Field names match the static fields of LevelManagement and MainMenu.
struct ProgressValues {
  // "Save1" ... "Save19": key K holds the unlock of level K + 1 (1 playable, 0 locked).
  int Level2Unlock = 0;
  int Level3Unlock = 0;
  int Level4Unlock = 0;
  int Level5Unlock = 0;
  int Level6Unlock = 0;
  int Level7Unlock = 0;
  int Level8Unlock = 0;
  int Level9Unlock = 0;
  int Level10Unlock = 0;
  int Level11Unlock = 0;
  int Level12Unlock = 0;
  int Level13Unlock = 0;
  int Level14Unlock = 0;
  int Level15Unlock = 0;
  int Level16Unlock = 0;
  int Level17Unlock = 0;
  int Level18Unlock = 0;
  int Level19Unlock = 0;
  int Level20Unlock = 0;
  // "Save20" ... "Save39": key K holds the best score of level K - 19.
  float Level1Score = 0;
  float Level2Score = 0;
  float Level3Score = 0;
  float Level4Score = 0;
  float Level5Score = 0;
  float Level6Score = 0;
  float Level7Score = 0;
  float Level8Score = 0;
  float Level9Score = 0;
  float Level10Score = 0;
  float Level11Score = 0;
  float Level12Score = 0;
  float Level13Score = 0;
  float Level14Score = 0;
  float Level15Score = 0;
  float Level16Score = 0;
  float Level17Score = 0;
  float Level18Score = 0;
  float Level19Score = 0;
  float Level20Score = 0;
  // "Save40" ... "Save59": carried along, never set by the game.
  int Leaderboard1 = 0;
  int Leaderboard2 = 0;
  int Leaderboard3 = 0;
  int Leaderboard4 = 0;
  int Leaderboard5 = 0;
  int Leaderboard6 = 0;
  int Leaderboard7 = 0;
  int Leaderboard8 = 0;
  int Leaderboard9 = 0;
  int Leaderboard10 = 0;
  int Leaderboard11 = 0;
  int Leaderboard12 = 0;
  int Leaderboard13 = 0;
  int Leaderboard14 = 0;
  int Leaderboard15 = 0;
  int Leaderboard16 = 0;
  int Leaderboard17 = 0;
  int Leaderboard18 = 0;
  int Leaderboard19 = 0;
  int Leaderboard20 = 0;
  // "Save60" ... "Save79": carried along, never set by the game.
  int Level1Complete = 0;
  int Level2Complete = 0;
  int Level3Complete = 0;
  int Level4Complete = 0;
  int Level5Complete = 0;
  int Level6Complete = 0;
  int Level7Complete = 0;
  int Level8Complete = 0;
  int Level9Complete = 0;
  int Level10Complete = 0;
  int Level11Complete = 0;
  int Level12Complete = 0;
  int Level13Complete = 0;
  int Level14Complete = 0;
  int Level15Complete = 0;
  int Level16Complete = 0;
  int Level17Complete = 0;
  int Level18Complete = 0;
  int Level19Complete = 0;
  int Level20Complete = 0;
  // "Save80" ... "Save86": score milestones, carried along.
  int Score1000 = 0;
  int Score2000 = 0;
  int Score5000 = 0;
  int Score10000 = 0;
  int Score20000 = 0;
  int Score40000 = 0;
  int Score100000 = 0;
  // "Save87": written on every save, never read; a load sets it to 1.
  float SoundLevel = 0;
  // "Save88": carried along.
  int TopLeaderboard = 0;

  // The unlock field of level 2 ... 20, nullptr for any other level (level 1 is always playable).
  int* LevelUnlock(int level);
  const int* LevelUnlock(int level) const;
  // The best-score field of level 1 ... 20, nullptr for any other level.
  float* LevelScore(int level);
  const float* LevelScore(int level) const;
  // Leaderboard 1 ... 20 and the completion value of level 1 ... 20, nullptr for other numbers.
  int* Leaderboard(int number);
  int* LevelCompletion(int level);

  bool operator==(const ProgressValues&) const = default;
};

inline constexpr int kProgressKeyCount = 88;
// The key that is written but never read back.
inline constexpr int kSoundLevelKeyNumber = 87;

// "Save" followed by the key number in decimal digits.
std::string ProgressKeyName(int keyNumber);

// Texts of the stored numbers. Integral reals are plain digits with no fraction or exponent.
std::string ProgressIntText(int value);
std::string ProgressRealText(float value);
// Parses a stored text; nullopt when it is empty, malformed, out of range or (for reals) not finite.
// Surrounding spaces and a leading '+' are accepted.
std::optional<int> ParseProgressInt(std::string_view text);
std::optional<float> ParseProgressReal(std::string_view text);

// Writes all 88 keys in key order and commits the store (PreferenceStore::Save), so that every
// save of progress is on disk when it returns. Returns false when the store refused a value or
// could not commit (both logged by the store).
bool Save(const ProgressValues& values, engine::PreferenceStore& store);

struct ProgressLoadResult {
  int missingKeys = 0;                     // keys absent from the store; their fields were kept
  std::vector<std::string> malformedKeys;  // keys whose text did not parse; their fields were kept
};

// Reads "Save1" ... "Save86" and "Save88" in key order and sets SoundLevel to 1. A missing key
// keeps its field silently; a key whose text does not parse is logged as a warning and keeps its
// field, and the load goes on with the next key, so one damaged value never costs the others.
ProgressLoadResult Load(ProgressValues& values, engine::PreferenceStore& store);

}  // namespace Dreadmere
