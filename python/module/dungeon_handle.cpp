#include "python/module/dungeon_handle.h"

#include <stdexcept>

namespace korvane_python {

DungeonHandle::DungeonHandle(korvane::Dungeon dungeon)
    : dungeon_(std::move(dungeon)), grids_(dungeon_.StoreyCount()) {}

const StoreyGrids& DungeonHandle::Grids(std::size_t storey) {
  if (storey >= grids_.size()) throw std::out_of_range("korvane: no storey " + std::to_string(storey));
  if (grids_[storey]) return *grids_[storey];
  const korvane::Storey view = dungeon_.GetStorey(storey);
  const auto width = static_cast<std::size_t>(view.Width()), height = static_cast<std::size_t>(view.Height());
  const auto types = view.Types();
  const auto orientations = view.Orientations();
  auto grids = std::make_unique<StoreyGrids>();
  grids->types.resize(width * height);
  grids->orientations.resize(width * height);
  // Stored x outer, y inner; laid out row by row for a (height, width) array.
  for (std::size_t x = 0; x < width; ++x)
    for (std::size_t y = 0; y < height; ++y) {
      grids->types[y * width + x] = static_cast<std::uint8_t>(types[x * height + y]);
      grids->orientations[y * width + x] = static_cast<std::uint8_t>(orientations[x * height + y]);
    }
  grids_[storey] = std::move(grids);
  return *grids_[storey];
}

}  // namespace korvane_python
