#pragma once

// Settings component of the oriented-section renderer; its fields are those of
// TemplateOrientedSectionsPhysicalMapSettings.

#include "components/physical_map_behaviour_of.h"
#include "physical/template_oriented_sections_physical_map.h"
#include "physical/template_oriented_sections_physical_map_settings.h"

namespace DungeonGenerator {

class TemplateOrientedSectionsPhysicalMapBehaviour
    : public PhysicalMapBehaviourOf<TemplateOrientedSectionsPhysicalMapBehaviour,
                                    TemplateOrientedSectionsPhysicalMapSettings,
                                    TemplateOrientedSectionsPhysicalMap> {};

}  // namespace DungeonGenerator
