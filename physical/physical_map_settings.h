#pragma once

// The settings of the physical stage (a renderer) that every renderer reads. A program sets them
// in code and hands them to a renderer; in a scene the renderer's settings component
// (components/physical_map_behaviour.h) is made of them and makes the physical map that builds
// the dungeon once per generation. Each renderer kind has its own settings derived from these,
// with the kind's own fields and variation lists.

#include <memory>

#include "base/log.h"
#include "engine/object_template.h"
#include "generation/map_plane_orientation.h"
#include "physical/asset_catalog.h"
#include "physical/engine_asset_catalog.h"

namespace DungeonGenerator {

class GenerationContext;
struct MapInterpreterSettings;
class PlacedPieceSink;

class PhysicalMapSettings {
 public:
  virtual ~PhysicalMapSettings() = default;

  // ---- fields, in order ----
  // After building, combine all static pieces into static batches.
  bool enabledBatching = false;
  // Place a player object at the start position.
  bool createPlayer = false;
  std::shared_ptr<engine::ObjectTemplate> playerTemplate;
  MapPlaneOrientation mapPlaneOrientation = MapPlaneOrientation::XZ;
  // Place entrance and exit markers.
  bool createEntranceAndExit = false;
  std::shared_ptr<engine::ObjectTemplate> entranceTemplate;
  std::shared_ptr<engine::ObjectTemplate> exitTemplate;
  // When set, the maps made for these settings hand their pieces to the sink as records instead
  // of building piece objects (the roots and markers are still built). Not owned; set by tools
  // that write the pieces out rather than play them.
  PlacedPieceSink* placedPieceSink = nullptr;

  // ---- virtual operations, in slot order ----
  virtual bool AutomaticBatching() const { return false; }
  // When true, the map is not turned into its plane after building.
  virtual bool AutomaticOrientation() const { return false; }
  virtual bool ForcedOrientation() const { return false; }
  virtual bool SupportsThreeDeeMap() const { return false; }
  // Measures the templates; called by the driver before the random source is seeded.
  virtual void MeasureSizes() {}
  // The source of the variation draws from now on (the measurements' and the pieces'): the
  // generation's (the physical map hands down its storeys' before building).
  virtual void UseGenerationContext(GenerationContext& /*context*/) {}
  // Fills missing settings with defaults that fit the interpreter settings the pieces come from
  // (null when there are none); false stops the generation.
  virtual bool CheckDefaults(const MapInterpreterSettings* interpreter) = 0;
  // What the lines these settings log are about; none unless a settings component is made of
  // them, which names its scene object.
  virtual const base::LogContext* SettingsLogContext() const { return nullptr; }

  // The catalog that names every asset these settings measure or place, and measures it, by id.
  const EngineAssetCatalog& assets() const { return assets_; }
  const AssetCatalog& measuredAssets() const { return assets_; }
  // The id of an asset a piece shows (adding it to the catalog); null for no asset. The id's text
  // lives as long as these settings.
  template <class A>
  const AssetId* PlacedAsset(const std::shared_ptr<A>& asset) {
    return asset ? &assets_.Add(asset) : nullptr;
  }

 protected:
  PhysicalMapSettings() = default;
  PhysicalMapSettings(const PhysicalMapSettings&) = default;

  // The id under which a template to be measured is read from measuredAssets; empty for none.
  const AssetId& MeasuredAsset(const std::shared_ptr<engine::ObjectTemplate>& pieceTemplate) {
    return assets_.Add(pieceTemplate);
  }

 private:
  EngineAssetCatalog assets_;
};

}  // namespace DungeonGenerator
