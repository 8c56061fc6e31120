#pragma once

// Builds the glTF model of a scene subtree (engine/gltf/gltf_export.h writes it to a file).
//
// What goes in:
// - one node per object of the subtree, root first, children in child order, with the object's
//   name and local translation, rotation and scale (converted as engine/gltf/gltf_coordinates.h
//   describes); objects inactive in the hierarchy are left out with their descendants unless
//   includeInactive;
// - an object gets a mesh when its MeshRenderer is enabled and its MeshFilter has a mesh that
//   draws: its own mesh while it renders individually, and its piece mesh (unbatchedMesh) once
//   static batching merged it. The object holding a batch's combined mesh gets a node without a
//   mesh when any piece of that batch is exported, so every piece appears once with its own
//   transform and material; a combined mesh whose pieces are all outside the export is written;
// - vertex data is written once per distinct engine::Mesh; each distinct pair of mesh and
//   material becomes one glTF mesh (the material sits on the primitive), sharing that data;
// - one material per distinct colour and main texture, the first material's name kept, base
//   colour factor linear, not metallic and fully rough (the game lights surfaces plainly);
//   a renderer without a material gets glTF's default material;
// - one texture per distinct engine::Texture, its image embedded as PNG in the binary buffer.
// Meshes that cannot draw (no triangles, indices out of range, counts that disagree, numbers
// that are not finite) and textures without valid pixels are left out with a warning naming the
// object.

#include <optional>
#include <string>

#include <tiny_gltf.h>

#include "engine/game_object.h"

namespace engine {

struct GltfExportOptions {
  bool includeInactive = false;
};

// The model, or nothing with the reason in *error (a transform that is not finite).
std::optional<tinygltf::Model> BuildGltfSceneModel(const GameObject& root, const GltfExportOptions& options,
                                                   std::string* error);

}  // namespace engine
