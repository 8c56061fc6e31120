#pragma once

// Settings component of the section renderer; its fields are those of TemplateSectionsPhysicalMapSettings.

#include "components/physical_map_behaviour_of.h"
#include "physical/template_sections_physical_map.h"
#include "physical/template_sections_physical_map_settings.h"

namespace DungeonGenerator {

class TemplateSectionsPhysicalMapBehaviour
    : public PhysicalMapBehaviourOf<TemplateSectionsPhysicalMapBehaviour, TemplateSectionsPhysicalMapSettings,
                                    TemplateSectionsPhysicalMap> {};

}  // namespace DungeonGenerator
