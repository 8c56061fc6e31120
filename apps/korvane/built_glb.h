#pragma once

// The built map as binary glTF, straight from the piece records: the map's root subtree
// (engine/gltf/glb_scene_writer.h) with every record as a node under "StaticMap" or
// "DynamicMap", in record order and before the objects there, showing its template's mesh (one
// glTF mesh per template and material, referenced by every piece of it) at the pose its scene
// object would have, with the piece's cell type, storey, grid position and orientation in its
// "extras". The file equals the export of the same map built as scene objects (with
// BuiltMapExportOptions). Flat maps lie in the ground plane, whatever plane the engine turned
// them into.
//
// With gpuInstancing, the compact form: the roots and markers as before, and under "StaticMap"
// and "DynamicMap" one node per distinct drawn part holding its pieces as EXT_mesh_gpu_instancing
// instances (engine/gltf/glb_scene_writer.h) at the same poses, each with the custom attributes
// _CELLTYPE and _ORIENTATION (SCALAR unsigned byte, indices into the node extras' "cellTypes" and
// "orientations", which list every enumerator in value order), _STOREY (SCALAR unsigned short)
// and _GRID (VEC2 unsigned short: x, y). Pieces built without an interpreter piece have parts of
// their own without custom attributes.

#include <ostream>
#include <string>

#include "apps/korvane/built_map.h"
#include "engine/gltf/glb_scene_writer.h"

namespace korvane_tool {

// Writes the GLB to out. False with the reason in *error (which may be null): no map was built,
// a pose is not finite, a custom attribute's value does not fit its type, the data is too large for a GLB
// file, or the stream failed.
struct BuiltGlbOptions {
  bool gpuInstancing = false;
};

// The options of the map's export besides its pieces: the extras of the roots and markers
// (built_piece_extras.h), and for the renderers that force the map into the engine's XY plane
// (Sprites2D, Templates2D, for 2D games that look along the third axis) the "Map" root written
// unturned, so that the map lies in glTF's ground plane (Y up) like the 3D maps.
engine::GltfExportOptions BuiltMapExportOptions(const DungeonGenerator::PhysicalMap& map);

bool WriteBuiltGlb(const BuiltMap& built, std::ostream& out, std::string* error,
                   const BuiltGlbOptions& options = {});

}  // namespace korvane_tool
