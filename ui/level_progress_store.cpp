#include "ui/level_progress_store.h"

#include "engine/preferences_current.h"
#include "game/level_management.h"

namespace Dreadmere {

namespace {

using LM = LevelManagement;

// Copies every stored value between the record and the statics, in either direction: `copy`
// takes (record field, static) and moves one into the other.
template <class Record, class Copy>
void EachStoredValue(Record& record, Copy copy) {
  for (int level = 2; level <= LM::kLevelCount; ++level)
    copy(*record.LevelUnlock(level), LM::LevelUnlock(level));
  for (int level = 1; level <= LM::kLevelCount; ++level) {
    copy(*record.LevelScore(level), LM::LevelScore(level));
    copy(*record.Leaderboard(level), LM::Leaderboard(level));
    copy(*record.LevelCompletion(level), LM::LevelCompletion(level));
  }
  copy(record.TopLeaderboard, LM::TopLeaderboard);
  copy(record.Score1000, LM::Score1000);
  copy(record.Score2000, LM::Score2000);
  copy(record.Score5000, LM::Score5000);
  copy(record.Score10000, LM::Score10000);
  copy(record.Score20000, LM::Score20000);
  copy(record.Score40000, LM::Score40000);
  copy(record.Score100000, LM::Score100000);
  copy(record.SoundLevel, LM::SoundLevel);
}

}  // namespace

ProgressValues PreferenceLevelProgress::Current() {
  ProgressValues values;
  EachStoredValue(values, [](auto& stored, const auto& field) { stored = field; });
  return values;
}

void PreferenceLevelProgress::Apply(const ProgressValues& values) {
  ProgressValues copy = values;
  EachStoredValue(copy, [](const auto& stored, auto& field) { field = stored; });
}

bool PreferenceLevelProgress::Save() { return Dreadmere::Save(Current(), engine::CurrentPreferences()); }

void PreferenceLevelProgress::Load() {
  // A key that is missing or unreadable keeps its static's current value; the rest still load.
  ProgressValues values = Current();
  Dreadmere::Load(values, engine::CurrentPreferences());
  Apply(values);
}

}  // namespace Dreadmere
