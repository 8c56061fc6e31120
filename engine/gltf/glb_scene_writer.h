#pragma once

// Writes a scene subtree as binary glTF (GLB) straight from the objects, with no glTF document
// held in memory: the node list is written as JSON text while the subtree is walked (kept in
// blocks, so a long list is never moved to grow), the few meshes, materials and textures are
// kept until the end, then the file is handed to the stream.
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
// - a node's "extras" object from options.extrasOf, when it adds anything;
// - nodes that are no scene objects (options.instances): each object of the subtree may list
//   instances, written as its first children before its own; an instance shows the mesh or
//   sprite, material and children of a source object (typically an object template's root,
//   outside any scene) at a pose of its own, like a clone of the source would, optionally with
//   another sprite or another main texture, and with extras of its own. Its children are the
//   source's children, exported as the objects of the subtree are (extrasOf included). The
//   file is the one a subtree holding such clones instead would give;
// - with options.gpuInstancing, an object's instances are written with the glTF extension
//   EXT_mesh_gpu_instancing instead (listed in extensionsUsed, not required): as the object's
//   first children, one node per distinct drawn part (a glTF mesh, named after it) with an
//   identity transform, whose instance attributes hold per instance TRANSLATION (VEC3 float),
//   ROTATION (VEC4 float, unit quaternion), SCALE (VEC3 float; only when some instance's scale
//   is not one) and the list's custom attributes (GltfInstanceList::InstanceAttributes). An
//   instance's pose there is the pose its node would have; for a part below the source it is
//   composed with the part's pose inside the source (exact unless a scale that is not uniform
//   meets a turned part). Instances that carry no custom attributes get parts of their own.
//   Instance names and the extras of single instances and of the source's children are not
//   written; a viewer without the extension shows each part once, at the identity;
// - the enabled 3D box collision shapes (BoxCollider) of the objects, of instances' sources and
//   of their children as OMI_physics_shape boxes used by OMI_physics_body colliders and triggers
//   (engine/gltf/gltf_physics_shapes.h says where they go); the parts of GPU instancing carry
//   none, as one node there stands for many instances;
// Meshes that cannot draw (no triangles, indices out of range, counts that disagree, numbers
// that are not finite) and textures without valid pixels are left out with a warning naming the
// object (once per source and look for instances and their children).

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace engine {

// The members of one node's "extras" object, kept as JSON text.
class GltfExtras {
 public:
  void Add(std::string_view key, std::string_view text);
  void Add(std::string_view key, std::span<const std::string_view> texts);
  void Add(std::string_view key, std::int64_t number);
  void Add(std::string_view key, std::span<const std::int64_t> numbers);
  bool empty() const { return members_.empty(); }
  const std::string& members() const { return members_; }
  void Clear() { members_.clear(); }

 private:
  void AddKey(std::string_view key);
  std::string members_;
};

struct Sprite;
struct Texture;

// One node that is not a scene object: what a clone of source at this local pose would be.
struct GltfInstance {
  // The object whose mesh or sprite, material and children the node shows; null, destroyed or
  // (unless includeInactive) inactive itself, and the instance is left out.
  const GameObject* source = nullptr;
  // The node's name; the text only has to last until the instance is written.
  std::string_view name;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::Identity();
  Vector3 localScale{1, 1, 1};
  // Shows this sprite (null: none) in the source's SpriteRenderer instead of its own.
  bool overridesSprite = false;
  const Sprite* sprite = nullptr;
  // Draws the source's mesh with a copy of its MeshRenderer's material (a default material when
  // it has none) whose main texture is this one (null: none), named materialName (empty: the
  // name of the material copied). Copies of one colour and texture are one glTF material.
  bool overridesMainTexture = false;
  const Texture* mainTexture = nullptr;
  std::string_view materialName;
};

// A custom per-instance attribute of GPU instancing: its semantic (which starts with "_"), its
// number of components (1 to 4: SCALAR to VEC4) and their type. Every value must fit the type
// (0 to 255, 0 to 65535, or an integer of at most 2^24 in magnitude for Float, which keeps it
// exact), or the export fails naming the attribute.
struct GltfInstanceAttribute {
  enum class Component : std::uint8_t { UnsignedByte, UnsignedShort, Float };
  std::string name;
  int components = 1;
  Component component = Component::Float;
};

// The instances of the objects of an exported subtree, asked for whenever the writer needs one
// instead of being held by it, so a list of millions of instances costs the writer no memory
// per instance besides its text: InstanceCount once per exported object of the subtree (not for
// instances or their children), and GetInstance twice per instance, when its parent's node is
// written (which instances are left out) and when its own is. Both answers must not change
// during the export.
class GltfInstanceList {
 public:
  virtual ~GltfInstanceList() = default;
  // How many instances the object lists before its own children.
  virtual std::size_t InstanceCount(const GameObject& object) const = 0;
  // Fills instance index (below InstanceCount(object)) of the object, which starts as a
  // default GltfInstance, and adds the node's extras to *extras (which starts empty); extras is
  // null when the writer only looks at which instances it writes.
  virtual void GetInstance(const GameObject& object, std::size_t index, GltfInstance& instance,
                           GltfExtras* extras) const = 0;

  // For GPU instancing only. The custom attributes instances may carry.
  virtual std::span<const GltfInstanceAttribute> InstanceAttributes() const { return {}; }
  // Fills values (one per component of every attribute, in order) for instance index of the
  // object; false when this instance carries none.
  virtual bool GetInstanceAttributes(const GameObject& /*object*/, std::size_t /*index*/,
                                     std::span<std::int64_t> /*values*/) const {
    return false;
  }
  // Adds the extras of a part node of the object's instances that carry custom attributes
  // (such as the tables their values index).
  virtual void GetInstanceGroupExtras(const GameObject& /*object*/, GltfExtras& /*extras*/) const {}

 protected:
  GltfInstanceList() = default;
  GltfInstanceList(const GltfInstanceList&) = default;
  GltfInstanceList& operator=(const GltfInstanceList&) = default;
};

struct GltfExportOptions {
  bool includeInactive = false;
  // Called once per exported node that is a scene object (or a child of an instance); what it
  // adds becomes the node's "extras".
  std::function<void(const GameObject&, GltfExtras&)> extrasOf;
  // Nodes listed besides the scene objects; not owned, may be null.
  const GltfInstanceList* instances = nullptr;
  // The instances as EXT_mesh_gpu_instancing parts rather than one node each.
  bool gpuInstancing = false;
  // Written as the root node's rotation instead of the root object's own; the rest of the subtree
  // as it is (to lay a map that the engine turned into another plane back into glTF's ground).
  std::optional<Quaternion> rootRotation;
};

// Appends text as a JSON string (quoted, escaped; bytes that are not UTF-8 become U+FFFD).
void AppendJsonString(std::string& json, std::string_view text);

// Writes the subtree to out as GLB. False with the reason in *error (which may be null): a
// transform that is not finite, data too large for a GLB file, or a stream that failed.
bool WriteGlb(const GameObject& root, std::ostream& out, std::string* error,
              const GltfExportOptions& options = {});

}  // namespace engine
