#pragma once

// Settings component of the 2D sprite renderer; its fields are those of Sprites2DPhysicalMapSettings.

#include "components/physical_map_behaviour_of.h"
#include "physical/sprites2d_physical_map.h"
#include "physical/sprites2d_physical_map_settings.h"

namespace DungeonGenerator {

class Sprites2DPhysicalMapBehaviour
    : public PhysicalMapBehaviourOf<Sprites2DPhysicalMapBehaviour, Sprites2DPhysicalMapSettings,
                                    Sprites2DPhysicalMap> {};

}  // namespace DungeonGenerator
