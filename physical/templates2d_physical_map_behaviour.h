#pragma once

// Settings of the 2D template renderer: flat 2D object templates on a grid of tileSize, always
// in the XY plane, for the tile-map interpreter. The sizes are measured from the templates' 2D
// box shapes unless set by hand; placement uses only tileSize.

#include <memory>
#include <vector>

#include "engine/object_template.h"
#include "physical/generic_choice.h"
#include "physical/physical_map_behaviour_of.h"

namespace DungeonGenerator {

class Templates2DPhysicalMapBehaviour
    : public PhysicalMapBehaviourOf<engine::ObjectTemplate, TemplateChoice> {
 public:
  // The sizes below are set by hand and not measured.
  bool manualTileSizes = false;
  float tileSize = 0;
  float columnSize = 0;
  float wallSize = 0;

  Templates2DPhysicalMapBehaviour() = default;
  Templates2DPhysicalMapBehaviour(const Templates2DPhysicalMapBehaviour&) = default;
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<Templates2DPhysicalMapBehaviour>(*this);
  }

  bool ForcedOrientation() const override { return true; }
  // Widths of the 2D box shapes of a CorridorFloor, CorridorColumn and CorridorWall pick (one
  // draw each), unless manualTileSizes.
  void MeasureSizes() override;
  // Default templates only beside a tile-map interpreter; markers and player; the XY plane.
  // Always true.
  bool CheckDefaults() override;
  std::shared_ptr<PhysicalMap> Generate(const std::vector<std::shared_ptr<VirtualMap>>& maps,
                                        GenerationDriver* generator,
                                        std::shared_ptr<MapInterpreter> interpreter) override;

 private:
  float MeasureShapeWidth(CellType cellType);
};

}  // namespace DungeonGenerator
