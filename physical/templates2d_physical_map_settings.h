#pragma once

// Settings of the 2D template renderer: flat 2D object templates on a grid of tileSize, always
// in the XY plane, for the tile-map interpreter. The sizes are measured from the templates' 2D
// box shapes unless set by hand; placement uses only tileSize.

#include <memory>
#include <vector>

#include "engine/object_template.h"
#include "physical/generic_choice.h"
#include "physical/physical_map_settings_of.h"

namespace DungeonGenerator {

class Templates2DPhysicalMapSettings : public PhysicalMapSettingsOf<engine::ObjectTemplate, TemplateChoice> {
 public:
  // The sizes below are set by hand and not measured.
  bool manualTileSizes = false;
  float tileSize = 0;
  float columnSize = 0;
  float wallSize = 0;

  bool ForcedOrientation() const override { return true; }
  // Widths of the 2D box shapes of a CorridorFloor, CorridorColumn and CorridorWall pick (one
  // draw each), unless manualTileSizes.
  void MeasureSizes() override;
  // Default templates only for the tile-map interpreter's settings; markers and player; the XY plane.
  // Always true.
  bool CheckDefaults(const MapInterpreterSettings* interpreter) override;

 private:
  float MeasureShapeWidth(CellType cellType);
};

}  // namespace DungeonGenerator
