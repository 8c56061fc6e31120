#pragma once

// Binary glTF (.glb) export of a scene subtree: its objects as nodes with their meshes,
// materials and embedded textures. engine/gltf/glb_scene_writer.h says what is written and
// engine/gltf/gltf_coordinates.h how the engine's left-handed coordinates become glTF's.

#include <ostream>
#include <string>

#include "engine/game_object.h"
#include "engine/gltf/glb_scene_writer.h"

namespace engine {

// The subtree as GLB bytes written to out. False with the reason in *error (which may be null).
bool ExportGltfToStream(const GameObject& root, std::ostream& out, std::string* error,
                        const GltfExportOptions& options = {});

// The subtree as GLB bytes in *glb. False with the reason in *error (either may be null).
bool ExportGltfToMemory(const GameObject& root, std::string* glb, std::string* error,
                        const GltfExportOptions& options = {});

// Writes the subtree to path as GLB. The file is written to a temporary file beside it and
// renamed over it, so path holds either its old contents or the whole new file. False with the
// reason in *error (which may be null).
bool ExportGltf(const GameObject& root, const std::string& path, std::string* error,
                const GltfExportOptions& options = {});

}  // namespace engine
