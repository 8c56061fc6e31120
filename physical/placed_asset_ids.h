#pragma once

// The asset ids a renderer's pieces carry, remembered per cell type: most cell types place one
// asset piece after piece, so the renderer asks its settings' catalog only when a type's asset
// changes, not once per piece. A remembered id stays valid because the catalog keeps every asset
// it has named (an address is not reused while it lives) and its ids' text in place.

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

#include "model/cell_type.h"
#include "physical/asset_catalog.h"

namespace DungeonGenerator {

class PlacedAssetIds {
 public:
  // The id of the asset placed for the cell type, as settings.PlacedAsset names it; null for no
  // asset.
  template <class Settings, class A>
  const AssetId* For(Settings& settings, CellType cellType, const std::shared_ptr<A>& asset) {
    const auto type = static_cast<std::size_t>(cellType);
    if (type >= last_.size()) return settings.PlacedAsset(asset);
    auto& [placed, id] = last_[type];
    if (placed != asset.get() || id == nullptr) {
      placed = asset.get();
      id = settings.PlacedAsset(asset);
    }
    return id;
  }

 private:
  std::array<std::pair<const void*, const AssetId*>, kCellTypeCount> last_{};
};

}  // namespace DungeonGenerator
