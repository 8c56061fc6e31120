#pragma once

// Settings of the mesh-block renderer: a full 3D dungeon of object templates on a regular grid,
// storeys stacked above each other. Besides the shared lists it has ceilings and ladders, and
// the sizes that place the pieces (measured from the templates unless set by hand).

#include <memory>
#include <string>
#include <vector>

#include "engine/object_template.h"
#include "physical/default_asset_family.h"
#include "physical/generic_choice.h"
#include "physical/physical_map_settings_of.h"

namespace DungeonGenerator {

class Meshes3DPhysicalMapSettings : public PhysicalMapSettingsOf<engine::ObjectTemplate, TemplateChoice> {
 public:
  Variations corridorCeilingVariations;
  Variations roomCeilingVariations;
  Variations ladderVariations;
  Variations ladder2Variations;
  // The four sizes below are set by hand and not measured.
  bool manualTileSizes = false;
  // Grid step in both horizontal directions, world units.
  float tileSize = 0;
  // Measured depths of a column and a wall; placement does not use them.
  float columnSize = 0;
  float wallSize = 0;
  // Height of a wall; ceilings sit this far above their floor.
  float wallHeight = 0;
  // Extra gap between storeys; a storey is wallHeight + storeySeparationHeight high.
  float storeySeparationHeight = 1.0f;

  float StoreyHeight() const { return wallHeight + storeySeparationHeight; }

  bool SupportsThreeDeeMap() const override { return true; }
  void MeasureSizes() override;
  // Fills the empty lists from the default family that matches the interpreter settings, then
  // the missing markers. Always true.
  bool CheckDefaults(const MapInterpreterSettings* interpreter) override;
  using PhysicalMapSettingsOf::GetVariations;
  const std::vector<TemplateChoice>* GetVariations(CellType cellType, DirectionType orientation) override;

  // Each picks one template (one draw when the type has a list) and reads its own mesh's extent.
  float MeasureTileSize();
  float MeasureColumnSize();
  float MeasureWallSize();
  float MeasureWallHeight();

  // Fills every list of the family from its folder with CheckDefault; no family fills nothing.
  void FillDefaultLists(DefaultAssetFamily family);
};

}  // namespace DungeonGenerator
