#pragma once

// Settings component of the mesh-block renderer (a full 3D dungeon of object templates); its fields are those
// of Meshes3DPhysicalMapSettings.

#include "components/physical_map_behaviour_of.h"
#include "physical/meshes_3d_physical_map.h"
#include "physical/meshes_3d_physical_map_settings.h"

namespace DungeonGenerator {

class Meshes3DPhysicalMapBehaviour
    : public PhysicalMapBehaviourOf<Meshes3DPhysicalMapBehaviour, Meshes3DPhysicalMapSettings,
                                    Meshes3DPhysicalMap> {};

}  // namespace DungeonGenerator
