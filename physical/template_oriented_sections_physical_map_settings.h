#pragma once

// Settings of the oriented-section renderer: like the section renderer, but with a separate
// template list for every shape and orientation, so that the template itself carries the turn.

#include <memory>
#include <vector>

#include "engine/object_template.h"
#include "physical/generic_choice.h"
#include "physical/physical_map_settings_of.h"

namespace DungeonGenerator {

class TemplateOrientedSectionsPhysicalMapSettings
    : public PhysicalMapSettingsOf<engine::ObjectTemplate, TemplateChoice> {
 public:
  // The sizes below are set by hand and not measured.
  bool manualTileSizes = false;
  float tileSize = 0;
  float wallHeight = 0;
  // Extra gap between storeys; a storey is wallHeight + storeySeparationHeight high.
  float storeySeparationHeight = 1.0f;
  Variations sectionUVariations_N;
  Variations sectionUVariations_E;
  Variations sectionUVariations_W;
  Variations sectionUVariations_S;
  Variations sectionIVariations_NS;
  Variations sectionIVariations_WE;
  Variations sectionLVariations_NE;
  Variations sectionLVariations_NW;
  Variations sectionLVariations_SE;
  Variations sectionLVariations_SW;
  Variations sectionTVariations_XS;
  Variations sectionTVariations_XW;
  Variations sectionTVariations_XN;
  Variations sectionTVariations_XE;
  Variations sectionXVariations;

  float StoreyHeight() const { return wallHeight + storeySeparationHeight; }

  // As the section renderer, the picks coming from sectionUVariations_N.
  void MeasureSizes() override;
  // Rock and the fifteen oriented lists, then the markers. Always true.
  bool CheckDefaults(const MapInterpreterSettings* interpreter) override;
  using PhysicalMapSettingsOf::GetVariations;
  // The orientation picks the list of a corridor section (None reads as North); a value outside
  // the directions gives no list and no error line.
  const std::vector<TemplateChoice>* GetVariations(CellType cellType, DirectionType orientation) override;
};

}  // namespace DungeonGenerator
