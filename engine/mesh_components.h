#pragma once

// Components that give an object a visible mesh or sprite, and a 2D box shape.

#include <memory>
#include <vector>

#include "engine/bounds.h"
#include "engine/collider.h"  // BoxCollider2D, the 2D box shape of sprite tiles
#include "engine/component.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/sprite.h"
#include "engine/vector2.h"

namespace engine {

// Holds the object's mesh (shared with the template it was cloned from).
class MeshFilter : public ComponentOf<MeshFilter> {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  // After static batching: the object's own mesh (sharedMesh then holds the combined batch).
  std::shared_ptr<Mesh> unbatchedMesh;
  // Bounds of the mesh in the object's local space; zero without a mesh.
  Bounds bounds() const { return sharedMesh ? sharedMesh->bounds() : Bounds{}; }
};

// Draws the object's MeshFilter with its materials.
class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  // Cleared by static batching: the combined mesh draws this object's geometry instead.
  bool rendersIndividually = true;

  std::shared_ptr<Material> sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
  }
  void SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
      sharedMaterials.push_back(std::move(m));
    else
      sharedMaterials[0] = std::move(m);
  }
  // True when the backend should draw this renderer on its own.
  bool visible() const { return enabled() && rendersIndividually; }
};

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  std::shared_ptr<Sprite> sprite;
  Color32 color{255, 255, 255, 255};
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  // Drawn turned about the vertical axis to face the camera, so a standing figure never shows
  // its edge; the transform itself is left as it is. Only a 3D view acts on it.
  bool billboard = false;
};

}  // namespace engine
