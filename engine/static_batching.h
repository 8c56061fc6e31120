#pragma once

// Static batching: merges the meshes of the static objects under a root into one mesh.

#include <memory>

#include "engine/game_object.h"
#include "engine/mesh.h"

namespace engine {

class StaticBatching {
 public:
  // Gathers every object at or below root that is static, active in the hierarchy and has a
  // MeshFilter with a mesh and an enabled MeshRenderer that still renders on its own, in
  // depth-first child order, and groups them by their renderer's material (first appearance
  // first). Per group, their vertices and normals are transformed into root's space and appended
  // to one mesh, which a new child of root holds in its MeshFilter, drawn by a MeshRenderer with
  // that material; the first group's child is named "Combined Mesh (root: <name>)", later ones get
  // " 1", " 2", ... appended. The merged renderers stop rendering individually and their filters'
  // sharedMesh becomes their group's combined mesh (the piece's own mesh moves to unbatchedMesh);
  // their objects stay. The new objects are not static, so combining again never merges a batch
  // twice. Returns the first group's object, or nullptr when nothing qualified.
  static GameObject* Combine(GameObject& root);
};

}  // namespace engine
