#pragma once

// What ui/ gives every level controller: the level's screens for its GUI pass and the preference
// store's keeper of its progress statics.

namespace Dreadmere {

class LevelManagement;

void AttachLevelUi(LevelManagement& level);

}  // namespace Dreadmere
