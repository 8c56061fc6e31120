#pragma once

// Settings of the section renderer: each corridor floor of a section map is built from one
// corridor-section template per shape (U, I, L, T, X), turned to the piece's orientation. The
// grid step and wall height are measured from a dead-end section unless set by hand.

#include <memory>
#include <vector>

#include "engine/object_template.h"
#include "physical/generic_choice.h"
#include "physical/physical_map_settings_of.h"

namespace DungeonGenerator {

class TemplateSectionsPhysicalMapSettings
    : public PhysicalMapSettingsOf<engine::ObjectTemplate, TemplateChoice> {
 public:
  // The sizes below are set by hand and not measured.
  bool manualTileSizes = false;
  float tileSize = 0;
  float wallHeight = 0;
  // Extra gap between storeys; a storey is wallHeight + storeySeparationHeight high.
  float storeySeparationHeight = 1.0f;
  Variations sectionUVariations;
  Variations sectionIVariations;
  Variations sectionLVariations;
  Variations sectionTVariations;
  Variations sectionXVariations;

  float StoreyHeight() const { return wallHeight + storeySeparationHeight; }

  // tileSize = depth and wallHeight = height of the meshes of two CorridorFloorU picks (one draw
  // each), unless manualTileSizes.
  void MeasureSizes() override;
  // Rock and the five section lists, then the markers. Always true.
  bool CheckDefaults(const MapInterpreterSettings* interpreter) override;
  using PhysicalMapSettingsOf::GetVariations;
  const std::vector<TemplateChoice>* GetVariations(CellType cellType, DirectionType orientation) override;
};

}  // namespace DungeonGenerator
