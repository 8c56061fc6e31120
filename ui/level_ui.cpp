#include "ui/level_ui.h"

#include <memory>

#include "game/level_management.h"
#include "ui/level_progress_store.h"
#include "ui/level_screens.h"

namespace Dreadmere {

void AttachLevelUi(LevelManagement& level) {
  level.screens = MakeLevelScreens();
  level.progressKeeper = std::make_shared<PreferenceLevelProgress>();
}

}  // namespace Dreadmere
