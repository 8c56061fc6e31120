#include "physical/default_asset_family.h"

#include "interpretation/standard_map_interpreter_behaviour.h"
#include "interpretation/tile_map_interpreter_behaviour.h"
#include "physical/default_asset_paths.h"

namespace DungeonGenerator {

DefaultAssetFamily DefaultAssetFamilyFor(const MapInterpreterBehaviour* interpreterBehaviour) {
  // Derived kinds of the standard interpreter build the same pieces, so they share its assets.
  if (dynamic_cast<const StandardMapInterpreterBehaviour*>(interpreterBehaviour) != nullptr) {
    return DefaultAssetFamily::StandardMap;
  }
  if (dynamic_cast<const TileMapInterpreterBehaviour*>(interpreterBehaviour) != nullptr) {
    return DefaultAssetFamily::Tiles3D;
  }
  return DefaultAssetFamily::None;
}

std::string_view DefaultAssetFolder(DefaultAssetFamily family) {
  switch (family) {
    case DefaultAssetFamily::StandardMap:
      return kStandardMapFolder;
    case DefaultAssetFamily::Tiles3D:
      return kTiles3DFolder;
    case DefaultAssetFamily::None:
      break;
  }
  return {};
}

}  // namespace DungeonGenerator
