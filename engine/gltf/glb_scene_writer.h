#pragma once

// Writes a scene subtree as binary glTF (GLB) straight from the objects, with no glTF document
// held in memory: the node list is written as JSON text while the subtree is walked, the few
// meshes, materials and textures are kept until the end, then the file is handed to the stream.
//
// What goes in:
// - one node per object of the subtree, root first, then breadth first (a node's children have
//   consecutive indices), with the object's name and local translation, rotation and scale
//   (converted as engine/gltf/gltf_coordinates.h describes; identity parts are left out);
//   objects inactive in the hierarchy are left out with their descendants unless includeInactive;
// - an object gets a mesh when its MeshRenderer is enabled and its MeshFilter has a mesh that
//   draws: its own mesh while it renders individually, and its piece mesh (unbatchedMesh) once
//   static batching merged it. The object holding a batch's combined mesh gets a node without a
//   mesh when any piece of that batch is exported, so every piece appears once with its own
//   transform and material; a combined mesh whose pieces are all outside the export is written;
// - an object with an enabled SpriteRenderer showing a sprite of a texture (and no mesh) gets a
//   textured quad: the sprite's world size in the object's XY plane about its pivot, its texture
//   rectangle as texture coordinates, seen from both sides;
// - vertex data is written once per distinct engine::Mesh (or sprite); each distinct pair of
//   mesh and material becomes one glTF mesh (the material sits on the primitive), sharing that
//   data, so many objects of one template and material reference one mesh (instancing);
// - one material per distinct colour, main texture and sidedness, the first material's name kept,
//   base colour factor linear, not metallic and fully rough (the game lights surfaces plainly);
//   a renderer without a material gets glTF's default material;
// - one texture per distinct engine::Texture, its image embedded as PNG in the binary buffer;
// - a node's "extras" object from options.extrasOf, when it adds anything.
// Meshes that cannot draw (no triangles, indices out of range, counts that disagree, numbers
// that are not finite) and textures without valid pixels are left out with a warning naming the
// object.

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"

namespace engine {

// The members of one node's "extras" object, kept as JSON text.
class GltfExtras {
 public:
  void Add(std::string_view key, std::string_view text);
  void Add(std::string_view key, std::int64_t number);
  void Add(std::string_view key, std::span<const std::int64_t> numbers);
  bool empty() const { return members_.empty(); }
  const std::string& members() const { return members_; }
  void Clear() { members_.clear(); }

 private:
  void AddKey(std::string_view key);
  std::string members_;
};

struct GltfExportOptions {
  bool includeInactive = false;
  // Called once per exported node; what it adds becomes the node's "extras".
  std::function<void(const GameObject&, GltfExtras&)> extrasOf;
};

// Appends text as a JSON string (quoted, escaped; bytes that are not UTF-8 become U+FFFD).
void AppendJsonString(std::string& json, std::string_view text);

// Writes the subtree to out as GLB. False with the reason in *error (which may be null): a
// transform that is not finite, data too large for a GLB file, or a stream that failed.
bool WriteGlb(const GameObject& root, std::ostream& out, std::string* error,
              const GltfExportOptions& options = {});

}  // namespace engine
