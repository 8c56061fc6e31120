#pragma once

// What one frame draws and in which order, worked out without OpenGL so that it can be tested
// without a display: the opaque meshes; the sprites (cut-out figures), billboards turned to the
// eye; and the see-through meshes (a material colour with alpha below 255), which are blended
// over everything else from far to near. Meshes whose bounds lie outside the view are dropped.

#include <memory>
#include <vector>

#include "engine/desktop/view_camera.h"
#include "engine/material.h"
#include "engine/matrix4x4.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/scene.h"

namespace engine::desktop {

struct MeshDraw {
  const GameObject* object = nullptr;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;  // may be null: plain white
  Matrix4x4 model;
  float distance = 0;  // from the eye to the object's bounds centre
};

struct SpriteDraw {
  const GameObject* object = nullptr;
  const SpriteRenderer* renderer = nullptr;
  Matrix4x4 model;  // of the unit quad that shows the sprite
  float distance = 0;
};

struct DrawList {
  std::vector<MeshDraw> opaque;     // drawn first, in scene order, without blending
  std::vector<SpriteDraw> sprites;  // then by sorting order and far to near, edges blended
  std::vector<MeshDraw> blended;    // last, far to near, blended, not writing depth
  int culled = 0;
};

struct DrawListView {
  ViewCamera camera;
  float aspect = 4.0f / 3.0f;
  float farLimit = 200.0f;  // nothing further away is drawn (fog hides it)
};

DrawList BuildDrawList(const Scene& scene, const DrawListView& view);

}  // namespace engine::desktop
