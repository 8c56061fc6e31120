#pragma once

// The full extent of a template's own mesh along one axis, as the section renderers measure it.

#include <memory>

#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/vector3.h"

namespace DungeonGenerator {

// 0 without a template or without a mesh on its root.
inline float TemplateMeshExtent(const std::shared_ptr<engine::ObjectTemplate>& picked,
                                float engine::Vector3::*axis) {
  if (!picked) return 0;
  const auto* filter = picked->root().GetComponent<engine::MeshFilter>();
  if (filter == nullptr || !filter->sharedMesh) return 0;
  return filter->bounds().size().*axis;
}

}  // namespace DungeonGenerator
