#pragma once

// Settings component of the textured-quad renderer; its fields are those of Sprites3DPhysicalMapSettings.

#include "components/physical_map_behaviour_of.h"
#include "physical/sprites3d_physical_map.h"
#include "physical/sprites3d_physical_map_settings.h"

namespace DungeonGenerator {

class Sprites3DPhysicalMapBehaviour
    : public PhysicalMapBehaviourOf<Sprites3DPhysicalMapBehaviour, Sprites3DPhysicalMapSettings,
                                    Sprites3DPhysicalMap> {};

}  // namespace DungeonGenerator
