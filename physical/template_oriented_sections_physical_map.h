#pragma once

// The oriented-section physical map: like the section map, but the template chosen for the
// orientation already carries the turn, so every piece gets the same quarter turn and a name
// that tells its orientation.

#include <set>
#include <string>

#include "physical/template_oriented_sections_physical_map_settings.h"
#include "physical/template_pieces_physical_map_of.h"

namespace DungeonGenerator {

class TemplateOrientedSectionsPhysicalMap
    : public TemplatePiecesPhysicalMapOf<TemplateOrientedSectionsPhysicalMapSettings> {
 public:
  TemplateOrientedSectionsPhysicalMap() = default;

  void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType, DirectionType orientation) override;
  engine::Vector3 GetStartPosition() override;
  // The end cell on the last storey.
  engine::Vector3 GetEndPosition() override;

 private:
  std::set<std::string> reportedMissing_;
};

}  // namespace DungeonGenerator
