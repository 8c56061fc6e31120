#pragma once

// What a Python korvane.Dungeon holds: the library's dungeon (its storage is shared and never
// changes) and each storey's main piece types and orientations as uint8 grids of (height, width),
// row y and column x. The library keeps them as 32-bit values column by column, so they are
// narrowed once, on first use, and the NumPy arrays are read-only views of these grids whose base
// is the Python dungeon: an array keeps its dungeon alive.

#include <cstdint>
#include <memory>
#include <vector>

#include "korvane/dungeon.h"

namespace korvane_python {

struct StoreyGrids {
  std::vector<std::uint8_t> types;
  std::vector<std::uint8_t> orientations;
};

class DungeonHandle {
 public:
  explicit DungeonHandle(korvane::Dungeon dungeon);
  const korvane::Dungeon& Get() const { return dungeon_; }
  // The storey's grids, made on the first call; the caller holds the GIL.
  const StoreyGrids& Grids(std::size_t storey);

 private:
  korvane::Dungeon dungeon_;
  std::vector<std::unique_ptr<StoreyGrids>> grids_;
};

}  // namespace korvane_python
