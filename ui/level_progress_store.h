#pragma once

// The level controller's progress statics kept in the current preference store under
// "Save1" ... "Save88" (ui/progress_store.h holds the format).

#include "game/level_progress_keeper.h"
#include "ui/progress_store.h"

namespace Dreadmere {

class PreferenceLevelProgress final : public LevelProgressKeeper {
 public:
  bool Save() override;
  void Load() override;

  // LevelManagement's progress statics as the stored record, and back.
  static ProgressValues Current();
  static void Apply(const ProgressValues& values);
};

}  // namespace Dreadmere
