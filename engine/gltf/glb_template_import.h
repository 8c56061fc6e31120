#pragma once

// Object templates read from binary glTF (.glb) files: the triangles of every mesh in the file's
// scene, each placed by its node's transform, become one engine mesh on the template's root
// (converted from glTF's right-handed coordinates as engine/gltf/gltf_coordinates.h describes,
// in reverse); the first material's base colour and base colour texture (PNG) become the root's
// material. The template has a MeshFilter and a MeshRenderer, so its mesh bounds can be measured
// like a built-in template's.
//
// The file must be self-contained: buffers and images outside the GLB's own binary chunk (or a
// data: URI) are refused by their URI, and nothing else is read from disk. Every part of the file
// is checked against what it refers to before it is read (glb_layout_check.h); the nodes must form
// a tree. Sparse accessors, non-triangle primitives and pictures other than PNG are refused with a
// message.

#include <memory>
#include <string>
#include <string_view>

#include "engine/gltf/decode_budget.h"
#include "engine/object_template.h"

namespace engine {

// Most vertices one imported template may have.
inline constexpr std::size_t kMaxImportedVertices = 1 << 20;
// Most indices (triangle corners) it may have: as many triangles as vertices.
inline constexpr std::size_t kMaxImportedIndices = 3 * kMaxImportedVertices;

// The template named name, or null with the reason in *error. With a budget, the pictures'
// pixels and the mesh's arrays are taken from it as they are decoded. std::bad_alloc propagates;
// any other exception of the loader is a refusal.
std::shared_ptr<ObjectTemplate> ImportGlbTemplate(std::string_view glb, const std::string& name,
                                                  std::string* error, DecodeBudget* budget = nullptr);

}  // namespace engine
