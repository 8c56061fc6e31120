/*
 * Picks the built-in asset set by testing the kind of the interpreter settings, and maps that set
 * to its resource folder; the object overload only fetches the settings and passes them on.
 */
#include "physical/default_asset_family.h"

#include "interpretation/standard_map_interpreter_settings.h"
#include "interpretation/tile_map_interpreter_settings.h"
#include "physical/default_asset_paths.h"
#include "physical/interpreter_settings_kind.h"

namespace DungeonGenerator {

DefaultAssetFamily DefaultAssetFamilyFor(const MapInterpreterSettings* interpreter) {
  // Derived kinds of the standard interpreter build the same pieces, so they share its assets.
  if (InterpreterSettingsAre<StandardMapInterpreterSettings>(interpreter))
    return DefaultAssetFamily::StandardMap;
  if (InterpreterSettingsAre<TileMapInterpreterSettings>(interpreter)) return DefaultAssetFamily::Tiles3D;
  return DefaultAssetFamily::None;
}

DefaultAssetFamily DefaultAssetFamilyFor(const engine::GameObject& carrier) {
  return DefaultAssetFamilyFor(InterpreterSettingsOn(carrier));
}

// The named folders end in a slash, so an asset name can be appended directly. The views refer to
// constants, so callers may keep them.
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
