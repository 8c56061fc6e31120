#pragma once

// The screens a level draws in LevelManagement's GUI pass (tutorial, head-up display, pause menu,
// level complete, death, loading). The level controller only calls them; ui/ draws them, so the
// game's rules know nothing of the menus that sit on top of them.

namespace Dreadmere {

class LevelManagement;

class LevelGui {
 public:
  virtual ~LevelGui() = default;
  // One GUI pass of the level's screens, reading and changing the level's state.
  virtual void Draw(LevelManagement& level) = 0;
  // True while a screen answers Escape itself (an options screen over the pause menu), so the
  // level controller leaves the key to it instead of toggling the pause menu.
  virtual bool TakesEscape() const = 0;
};

}  // namespace Dreadmere
