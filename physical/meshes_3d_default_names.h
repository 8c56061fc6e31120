#pragma once

// The default asset of every list of the mesh-block renderer, by family: full resource path =
// the family's folder + the name.

#include <span>
#include <string_view>

#include "physical/meshes_3d_physical_map_settings.h"

namespace DungeonGenerator {

struct Meshes3DDefaultName {
  Meshes3DPhysicalMapSettings::Variations Meshes3DPhysicalMapSettings::*list;
  std::string_view standardMapName;
  std::string_view tiles3DName;
};

// All 37 lists, in the order they are filled.
std::span<const Meshes3DDefaultName> Meshes3DDefaultNames();

}  // namespace DungeonGenerator
