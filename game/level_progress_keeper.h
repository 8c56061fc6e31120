#pragma once

// Where LevelManagement's progress statics (unlocks, best scores and the carried-along values)
// are kept between runs. The level controller saves and loads through it; ui/ provides the
// preference store's keeper, which owns the stored format.

namespace Dreadmere {

class LevelProgressKeeper {
 public:
  virtual ~LevelProgressKeeper() = default;
  // Writes the progress statics; false when the store refused a value or could not commit.
  virtual bool Save() = 0;
  // Reads them back; a value the store lacks or cannot read keeps the static's current value.
  virtual void Load() = 0;
};

}  // namespace Dreadmere
