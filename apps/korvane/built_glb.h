#pragma once

// The built map as binary glTF, straight from the piece records: the map's root subtree
// (engine/gltf/glb_scene_writer.h) with every record as a node under "StaticMap" or
// "DynamicMap", in record order and before the objects there, showing its template's mesh (one
// glTF mesh per template and material, referenced by every piece of it) at the pose its scene
// object would have, with the piece's cell type, storey, grid position and orientation in its
// "extras". The file equals the export of the same map built as scene objects.

#include <ostream>
#include <string>

#include "apps/korvane/built_map.h"

namespace korvane_tool {

// Writes the GLB to out. False with the reason in *error (which may be null): no map was built,
// a pose is not finite, the data is too large for a GLB file, or the stream failed.
bool WriteBuiltGlb(const BuiltMap& built, std::ostream& out, std::string* error);

}  // namespace korvane_tool
