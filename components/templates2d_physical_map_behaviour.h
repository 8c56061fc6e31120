#pragma once

// Settings component of the 2D template renderer; its fields are those of Templates2DPhysicalMapSettings.

#include "components/physical_map_behaviour_of.h"
#include "physical/templates2d_physical_map.h"
#include "physical/templates2d_physical_map_settings.h"

namespace DungeonGenerator {

class Templates2DPhysicalMapBehaviour
    : public PhysicalMapBehaviourOf<Templates2DPhysicalMapBehaviour, Templates2DPhysicalMapSettings,
                                    Templates2DPhysicalMap> {};

}  // namespace DungeonGenerator
