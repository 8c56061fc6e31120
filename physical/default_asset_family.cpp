#include "physical/default_asset_family.h"

#include "interpretation/standard_map_interpreter_behaviour.h"
#include "physical/default_asset_paths.h"

namespace DungeonGenerator {

DefaultAssetFamily DefaultAssetFamilyFor(const MapInterpreterBehaviour* interpreterBehaviour) {
  // Derived kinds of the standard interpreter build the same pieces, so they share its assets.
  if (dynamic_cast<const StandardMapInterpreterBehaviour*>(interpreterBehaviour) != nullptr) {
    return DefaultAssetFamily::StandardMap;
  }
  // The tile-map interpreter's settings component joins here (Tiles3D) once that interpreter exists.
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
