#include "engine/gltf/glb_scene_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/gltf/gltf_coordinates.h"
#include "engine/gltf/gltf_physics_shapes.h"
#include "engine/gltf/png_encoder.h"
#include "engine/log.h"
#include "engine/mesh_components.h"

namespace engine {
namespace {

// Component type and buffer target codes as glTF defines them; they go into the JSON as plain
// numbers.
constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kUnsignedByte = 5121;
constexpr int kUnsignedShort = 5123;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;
// The GLB header stores the file length in 32 bits.
constexpr std::uint64_t kMaxGlbBytes = std::numeric_limits<std::uint32_t>::max();

// JSON has no way to write NaN or infinity, so these checks run before numbers reach AppendNumber.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// GeometryOf relies on this check: it reads the first vertex without looking whether there is one.
// Missing normals or uvs pass, as both are optional in the output.
bool Drawable(const Mesh& mesh) {
  if (mesh.vertices.empty() || mesh.indices.empty() || !mesh.IsValid()) return false;
  for (const Vector3& v : mesh.vertices)
    if (!Finite(v)) return false;
  for (const Vector3& n : mesh.normals)
    if (!Finite(n)) return false;
  for (const Vector2& uv : mesh.uvs)
    if (!Finite(uv)) return false;
  return true;
}

// A dead object is left out whatever the options say; includeInactive lifts only the activity
// test.
bool Included(const GameObject& o, const GltfExportOptions& options) {
  return o.IsAlive() && (options.includeInactive || o.activeInHierarchy());
}

// Shortest text that reads back as the same single-precision number; a negative zero as 0.
void AppendNumber(std::string& json, float value) {
  // 32 characters are ample for the shortest text of a float, so the result's error code is not
  // looked at. Adding 0.0f turns -0 into 0 and changes no other finite value.
  std::array<char, 32> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value + 0.0f).ptr;
  json.append(digits.data(), end);
}

// Colour factors arrive as doubles; narrowing them first gives the short float text instead of up
// to 17 digits.
void AppendNumber(std::string& json, double value) { AppendNumber(json, static_cast<float>(value)); }

// The longest 64-bit value, the lowest negative one, takes 20 characters, so 24 are enough.
void AppendInteger(std::string& json, std::int64_t value) {
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  json.append(digits.data(), end);
}

// The element type picks the AppendNumber overload, so arrays of float and of double both work. An
// empty list gives [].
template <class Numbers>
void AppendNumbers(std::string& json, const Numbers& numbers) {
  json += '[';
  bool first = true;
  for (const auto n : numbers) {
    if (!first) json += ',';
    first = false;
    AppendNumber(json, n);
  }
  json += ']';
}

// Length of the UTF-8 sequence that starts text[i], or 0 when it is not valid UTF-8.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
  // tests below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  // The ranges start at 0xc2 because 0xc0 and 0xc1 could only begin overlong forms, and end at
  // 0xf4 because higher leads pass U+10FFFF. ASCII and stray continuation bytes give 0 too, so the
  // caller must deal with ASCII first.
  if (lead >= 0xc2 && lead <= 0xdf)
    length = 2;
  else if (lead >= 0xe0 && lead <= 0xef)
    length = 3;
  else if (lead >= 0xf0 && lead <= 0xf4)
    length = 4;
  else
    return 0;
  // A sequence cut off by the end of the text is invalid; this test also keeps the reads below
  // inside the text.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
  // Overlong, surrogate and beyond-U+10FFFF forms.
  if (lead == 0xe0 && byte(i + 1) < 0xa0) return 0;
  // For example ed a0 80 would decode to U+D800, the first surrogate, which UTF-8 may not hold.
  if (lead == 0xed && byte(i + 1) >= 0xa0) return 0;
  // After f0, a second byte below 0x90 would encode a value under U+10000, which has a shorter
  // form.
  if (lead == 0xf0 && byte(i + 1) < 0x90) return 0;
  // f4 90 80 80 would be U+110000, one past the last code point.
  if (lead == 0xf4 && byte(i + 1) >= 0x90) return 0;
  return length;
}

// A byte range of binary_. The length leaves out the padding that may follow, and a target of 0
// means that none is written.
struct BufferView {
  std::size_t offset = 0;
  std::size_t length = 0;
  int target = 0;
};

// Typed reading of one buffer view. The type is a bare pointer, so it must point to text that
// outlives the writer, such as a string literal. Bounds are set for positions alone, where glTF
// demands min and max.
struct Accessor {
  int view = -1;
  int componentType = kFloat;
  std::size_t count = 0;
  const char* type = "VEC3";
  std::optional<std::pair<Vector3, Vector3>> bounds;
};

// Accessor indices for one mesh's data; -1 marks an attribute the mesh does not have. Several
// MeshEntry values may hold the same indices.
struct Geometry {
  int positions = -1, normals = -1, uvs = -1, indices = -1;
};

// One glTF mesh with a single primitive. A material of -1 leaves the material out, so a reader
// applies glTF's default one.
struct MeshEntry {
  std::string name;
  Geometry geometry;
  int material = -1;
};

// The texture is an index into images_, which also serves as the glTF texture index, since
// WriteResources writes one texture per image in the same order.
struct MaterialEntry {
  std::string name;
  std::array<double, 4> factor{};
  int texture = -1;
  bool doubleSided = false;
};

// A PNG held in binary_ through its buffer view, rather than in a separate image file.
struct ImageEntry {
  std::string name;
  int view = -1;
};

// What an instance changes in the look of its source; nothing for a scene object.
struct LookOverride {
  // The flags stand apart from the pointers so that null can be an override too: a null sprite
  // then draws nothing, and a null main texture gives a material with colour alone.
  bool overridesSprite = false;
  const Sprite* sprite = nullptr;
  bool overridesMainTexture = false;
  const Texture* mainTexture = nullptr;
  // A view, not a copy, so the text behind it must last as long as the look is used. It is no part
  // of the cache keys.
  std::string_view materialName;
};

// A drawn part of an instance's source: its glTF mesh and its pose relative to the source's
// node (none for the source itself).
struct SourcePart {
  // The mesh index already includes the material. For the source itself the pose fields are not
  // used, as the instance's own pose applies directly.
  int mesh = -1;
  bool isSource = true;
  Vector3 position;
  Quaternion rotation = Quaternion::Identity();
  Vector3 scale{1, 1, 1};
};

// The instances of one object that show one part (with or without custom attributes), as the
// columns of their EXT_mesh_gpu_instancing attributes; freed once the node is written.
struct InstanceGroup {
  // Columns grow in step: per instance 3 floats of translation, 4 of rotation and, once scaled, 3
  // of scale. The count must match them, as it becomes the count of every accessor made from the
  // group.
  int mesh = -1;
  bool attributes = false;
  std::size_t count = 0;
  std::vector<float> translations, rotations;
  // Empty while every scale is one (scaled: since one was not).
  std::vector<float> scales;
  bool scaled = false;
  // Per custom attribute, its values in their component type.
  std::vector<std::vector<unsigned char>> values;
};

// A pose of a part below an instance's node as one transform: parent then child.
struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// The child's position is scaled, then rotated, then moved by the parent. With a parent at
// (1,0,0), unrotated and with scale 2, a child at (0,3,0) lands at (1,6,0). Scales multiply axis
// by axis.
Pose Compose(const Pose& parent, Vector3 p, const Quaternion& q, Vector3 s) {
  return Pose{parent.position + parent.rotation * Vector3::Scale(parent.scale, p), parent.rotation * q,
              Vector3::Scale(parent.scale, s)};
}

// Appends one value in the attribute's component type, little-endian; false when it does not
// fit.
bool AppendAttributeValue(std::vector<unsigned char>& column, GltfInstanceAttribute::Component component,
                          std::int64_t value) {
  // Each case checks the range before it pushes a byte, so a refused value leaves the column as it
  // was.
  switch (component) {
    case GltfInstanceAttribute::Component::UnsignedByte:
      if (value < 0 || value > 0xff) return false;
      column.push_back(static_cast<unsigned char>(value));
      return true;
    case GltfInstanceAttribute::Component::UnsignedShort:
      if (value < 0 || value > 0xffff) return false;
      // Low byte first, as glTF buffers are little-endian: 0x1234 is stored as 34 12.
      column.push_back(static_cast<unsigned char>(value & 0xff));
      column.push_back(static_cast<unsigned char>(value >> 8));
      return true;
    case GltfInstanceAttribute::Component::Float: {
      // Up to 2^24 = 16777216 a float holds every integer exactly; 16777217 would be rounded, so
      // larger magnitudes are refused rather than changed.
      constexpr std::int64_t kExact = std::int64_t{1} << 24;
      if (value < -kExact || value > kExact) return false;
      const float f = static_cast<float>(value);
      std::uint32_t bits = 0;
      // Copying the bits avoids reading a float through an integer pointer, and the shifts then
      // give little-endian bytes whatever the host's order.
      std::memcpy(&bits, &f, sizeof bits);
      for (int shift = 0; shift < 32; shift += 8) column.push_back(static_cast<unsigned char>(bits >> shift));
      return true;
    }
  }
  return false;
}

// Must agree with the byte widths AppendAttributeValue writes, or readers would step through the
// column wrongly.
int ComponentTypeOf(GltfInstanceAttribute::Component component) {
  switch (component) {
    case GltfInstanceAttribute::Component::UnsignedByte:
      return kUnsignedByte;
    case GltfInstanceAttribute::Component::UnsignedShort:
      return kUnsignedShort;
    case GltfInstanceAttribute::Component::Float:
      break;
  }
  return kFloat;
}

// Needs 1 to 4 components, which CheckInstanceAttributes has made sure of before a group is
// written; 3 gives VEC3.
const char* AccessorTypeOf(int components) {
  static constexpr const char* kTypes[] = {"SCALAR", "VEC2", "VEC3", "VEC4"};
  return kTypes[components - 1];
}

// A node waiting for its turn in breadth-first order: a scene object of the subtree, a child of
// an instance, a run of instances of one object (from index on, up to end), a run of GPU
// instancing parts (groups_ from index on, up to end), or a run of an object's collider nodes
// (colliders, from index on, up to end).
struct PendingNode {
  enum class Kind : std::uint8_t { SceneObject, InstancePart, Instances, InstanceGroups, Colliders };
  const GameObject* object = nullptr;
  Kind kind = Kind::SceneObject;
  std::size_t index = 0;
  std::size_t end = 0;
  const std::vector<GltfColliderNode>* colliders = nullptr;
};

// The node list's text in blocks of about a mebibyte, so that a list of millions of nodes never
// has to be moved to grow.
class TextBlocks {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  // The block to append the next node to.
  std::string& Current() {
    // A block is closed once it has reached the limit, not before it would pass it, so its last
    // node runs over a little; the extra sixteenth reserved (64 KiB) takes that up. The returned
    // reference may dangle after the next call, since adding a block can move the strings.
    if (blocks_.empty() || blocks_.back().size() >= kBlockBytes) {
      blocks_.emplace_back();
      blocks_.back().reserve(kBlockBytes + kBlockBytes / 16);
    }
    return blocks_.back();
  }
  // Summed afresh on each call; Emit needs it for the chunk length before it writes the blocks.
  std::size_t size() const {
    std::size_t total = 0;
    for (const std::string& block : blocks_) total += block.size();
    return total;
  }
  const std::vector<std::string>& blocks() const { return blocks_; }

 private:
  std::vector<std::string> blocks_;
};

class GlbSceneWriter {
 public:
  explicit GlbSceneWriter(const GltfExportOptions& options) : options_(options) {}

  // On failure before Emit's writes the stream is untouched. The error pointer may be null.
  bool Write(const GameObject& root, std::ostream& out, std::string* error) {
    // Custom attributes are read only on the GPU instancing path, so bad definitions do not matter
    // otherwise.
    if (options_.gpuInstancing && options_.instances && !CheckInstanceAttributes(error)) return false;
    // Has to run before the first node, because DrawnMesh decides by this set whether a combined
    // mesh is drawn.
    CollectExportedBatches(root);
    std::string head =
        "{\"asset\":{\"version\":\"2.0\",\"generator\":\"Korvane\"},\"scene\":0,\"scenes\":[{\"name\":";
    // Named after the root; a scene with nothing else in it must still be written as an object.
    AppendJsonString(head, root.name().empty() ? std::string("Scene") : root.name());
    // An inactive root shows nothing: a valid file with an empty scene.
    const bool exported = Included(root, options_);
    // The root is node 0 when it is exported; without it there is no nodes list at all, as glTF
    // does not allow empty arrays.
    head += exported ? ",\"nodes\":[0]}]" : "}]";
    // Text that follows the node list is kept apart so that the node blocks need not be copied
    // into one string.
    std::string tail;
    if (exported) {
      head += ",\"nodes\":[";
      if (!WriteNodes(root)) {
        if (error) *error = error_;
        return false;
      }
      tail += ']';
    }
    // Comes after the nodes, since meshes, materials, images and accessors are found while nodes
    // are written.
    WriteResources(tail);
    tail += '}';
    return Emit(head, tail, out, error);
  }

 private:
  bool CheckInstanceAttributes(std::string* error) {
    attributeComponents_ = 0;
    for (const GltfInstanceAttribute& a : options_.instances->InstanceAttributes()) {
      // glTF wants application-specific attributes to start with an underscore; a length of at
      // least 2 asks for something after it. The component limits keep AccessorTypeOf inside its
      // table.
      if (a.name.size() < 2 || a.name.front() != '_' || a.components < 1 || a.components > 4) {
        if (error)
          *error =
              "the instance attribute \"" + a.name + "\" needs a name starting with _ and 1 to 4 components";
        return false;
      }
      attributeComponents_ += static_cast<std::size_t>(a.components);
    }
    // One flat row for an instance's values, attribute after attribute: a two-component attribute
    // and a single one need 3 places.
    attributeValues_.assign(attributeComponents_, 0);
    return true;
  }

  // Combined batch meshes whose pieces are part of the export: their pieces are written instead.
  void CollectExportedBatches(const GameObject& root) {
    // An explicit stack instead of recursion, so deep hierarchies cannot exhaust the call stack.
    // The visiting order does not matter, as the result is a set.
    std::vector<const GameObject*> pending{&root};
    while (!pending.empty()) {
      const GameObject& o = *pending.back();
      pending.pop_back();
      // Skips the whole subtree too, so a batch whose pieces all lie under excluded objects is not
      // noted here and its combined mesh can still be drawn.
      if (!Included(o, options_)) continue;
      const MeshFilter* filter = o.GetComponent<MeshFilter>();
      const MeshRenderer* renderer = o.GetComponent<MeshRenderer>();
      // A piece that does not render individually and has both meshes: sharedMesh is then the
      // combined one, unbatchedMesh its own.
      if (filter && renderer && !renderer->rendersIndividually && filter->unbatchedMesh && filter->sharedMesh)
        exportedBatches_.insert(filter->sharedMesh.get());
      for (const Transform* child : o.transform().children()) pending.push_back(&child->gameObject());
    }
  }

  // Breadth first: the children of a node get the next free indices when it is written.
  bool WriteNodes(const GameObject& root) {
    std::deque<PendingNode> queue{PendingNode{&root}};
    bool first = true;
    while (!queue.empty()) {
      PendingNode& front = queue.front();
      const GameObject& o = *front.object;
      const PendingNode::Kind kind = front.kind;
      if (kind == PendingNode::Kind::Colliders) {
        const std::size_t index = front.index++;
        const bool last = front.index == front.end;
        std::string& json = nodes_.Current();
        if (!first) json += ',';
        const std::vector<GltfColliderNode>* colliders = front.colliders;
        GltfPhysicsShapes::AppendColliderNode(json, (*colliders)[index]);
        if (last) {
          queue.pop_front();
          // A scene object's list was kept for this run; an instance source's stays cached.
          if (!sceneObjectColliderLists_.empty() && colliders == &sceneObjectColliderLists_.front())
            sceneObjectColliderLists_.pop_front();
        }
        first = false;
        continue;
      }
      if (kind == PendingNode::Kind::InstanceGroups) {
        const std::size_t index = front.index++;
        if (front.index == front.end) queue.pop_front();
        WriteGroupNode(o, groups_[index], first);
        first = false;
        continue;
      }
      if (kind == PendingNode::Kind::Instances) {
        const std::size_t index = front.index++;
        if (front.index == front.end) queue.pop_front();
        instance_ = GltfInstance{};
        extras_.Clear();
        options_.instances->GetInstance(o, index, instance_, &extras_);
        // Left out the same way when its parent counted it.
        if (!InstanceIncluded(instance_)) continue;
        const LookOverride look{instance_.overridesSprite, instance_.sprite, instance_.overridesMainTexture,
                                instance_.mainTexture, instance_.materialName};
        if (!WriteNode(instance_.name, *instance_.source, look, instance_.localPosition,
                       instance_.localRotation, instance_.localScale, PendingNode::Kind::InstancePart, first,
                       queue))
          return false;
        first = false;
        continue;
      }
      queue.pop_front();
      extras_.Clear();
      if (options_.extrasOf) options_.extrasOf(o, extras_);
      const Transform& t = o.transform();
      const Quaternion rotation = first && options_.rootRotation ? *options_.rootRotation : t.localRotation();
      if (!WriteNode(o.name(), o, LookOverride{}, t.localPosition(), rotation, t.localScale(), kind, first,
                     queue))
        return false;
      first = false;
    }
    return true;
  }

  // The collision boxes of o's node: a scene object's found for its node, an instance source's
  // (or its child's) once for all its instances.
  const GltfObjectColliders& CollidersOf(const GameObject& o, PendingNode::Kind kind) {
    if (kind == PendingNode::Kind::SceneObject) {
      sceneObjectColliders_ = shapes_.CollidersOf(o);
      return sceneObjectColliders_;
    }
    if (auto found = sourceColliders_.find(&o); found != sourceColliders_.end()) return found->second;
    return sourceColliders_.emplace(&o, shapes_.CollidersOf(o)).first->second;
  }

  // Asked once when the parent counts its instances and again when they are written. Both answers
  // must agree: if 3 were counted and 2 written, the later nodes would slip one index down and
  // children would point to wrong nodes.
  bool InstanceIncluded(const GltfInstance& instance) const {
    const GameObject* source = instance.source;
    return source && source->IsAlive() && (options_.includeInactive || source->activeSelf());
  }

  // A child of a scene object is in the export when it is active in the hierarchy; a child of
  // an instance's source when it is active itself, as its parent already is in the export.
  bool ChildIncluded(const GameObject& child, PendingNode::Kind kind) const {
    if (kind == PendingNode::Kind::SceneObject) return Included(child, options_);
    return child.IsAlive() && (options_.includeInactive || child.activeSelf());
  }

  // Writes the node of o (an instance showing o when look says so) with extras_ and queues its
  // instances and children; kind says which o is, InstancePart for an instance.
  bool WriteNode(std::string_view name, const GameObject& o, const LookOverride& look, Vector3 p,
                 Quaternion q, Vector3 s, PendingNode::Kind kind, bool first,
                 std::deque<PendingNode>& queue) {
    if (!Finite(p) || !Finite(q) || !Finite(s)) {
      error_ = "the transform of \"" + std::string(name) + "\" is not finite";
      return false;
    }
    std::string& json = nodes_.Current();
    if (!first) json += ',';
    json += "{\"name\":";
    AppendJsonString(json, name);
    if (const int mesh = kind == PendingNode::Kind::SceneObject ? MeshOf(o, look) : SharedMeshOf(o, look);
        mesh >= 0) {
      json += ",\"mesh\":";
      AppendInteger(json, mesh);
    }
    const Vector3 gp = gltf_coordinates::Position(p);
    if (gp.x != 0 || gp.y != 0 || gp.z != 0) {
      json += ",\"translation\":";
      AppendNumbers(json, std::array<float, 3>{gp.x, gp.y, gp.z});
    }
    const Quaternion gq = gltf_coordinates::Rotation(q);
    if (gq.x != 0 || gq.y != 0 || gq.z != 0 || gq.w != 1) {
      json += ",\"rotation\":";
      AppendNumbers(json, std::array<float, 4>{gq.x, gq.y, gq.z, gq.w});
    }
    if (s.x != 1 || s.y != 1 || s.z != 1) {
      json += ",\"scale\":";
      AppendNumbers(json, std::array<float, 3>{s.x, s.y, s.z});
    }
    // Instances come first, then the object's own children.
    std::size_t instances = 0, instanceCount = 0;
    const std::size_t firstGroup = groups_.size();
    if (kind == PendingNode::Kind::SceneObject && options_.instances && options_.gpuInstancing) {
      if (!GroupInstances(o)) return false;
      instances = groups_.size() - firstGroup;
    } else if (kind == PendingNode::Kind::SceneObject && options_.instances) {
      instanceCount = options_.instances->InstanceCount(o);
      for (std::size_t i = 0; i < instanceCount; ++i) {
        instance_ = GltfInstance{};
        options_.instances->GetInstance(o, i, instance_, nullptr);
        if (InstanceIncluded(instance_)) ++instances;
      }
    }
    children_.clear();
    for (const Transform* child : o.transform().children())
      if (ChildIncluded(child->gameObject(), kind)) children_.push_back(&child->gameObject());
    const GltfObjectColliders& colliders = CollidersOf(o, kind);
    const std::size_t colliderNodes = colliders.children.size();
    if (instances > 0 || !children_.empty() || colliderNodes > 0) {
      json += ",\"children\":[";
      for (std::size_t i = 0; i < instances + children_.size() + colliderNodes; ++i) {
        if (i > 0) json += ',';
        AppendInteger(json, static_cast<std::int64_t>(nextNode_ + i));
      }
      nextNode_ += instances + children_.size() + colliderNodes;
      json += ']';
      if (instances > 0 && options_.gpuInstancing)
        queue.push_back(PendingNode{&o, PendingNode::Kind::InstanceGroups, firstGroup, groups_.size()});
      else if (instances > 0)
        queue.push_back(PendingNode{&o, PendingNode::Kind::Instances, 0, instanceCount});
      const PendingNode::Kind childKind = kind == PendingNode::Kind::SceneObject
                                              ? PendingNode::Kind::SceneObject
                                              : PendingNode::Kind::InstancePart;
      for (const GameObject* child : children_) queue.push_back(PendingNode{child, childKind});
      if (colliderNodes > 0) {
        const std::vector<GltfColliderNode>* list = &colliders.children;
        if (kind == PendingNode::Kind::SceneObject) {
          sceneObjectColliderLists_.push_back(colliders.children);
          list = &sceneObjectColliderLists_.back();
        }
        queue.push_back(PendingNode{&o, PendingNode::Kind::Colliders, 0, colliderNodes, list});
      }
    }
    GltfPhysicsShapes::AppendBodyExtension(json, colliders.collider, colliders.trigger, colliders.kinematic);
    if (!extras_.empty()) {
      json += ",\"extras\":{";
      json += extras_.members();
      json += '}';
    }
    json += '}';
    return true;
  }

  // The drawn parts of a source shown with a look, found once per source and look: the source
  // itself and its descendants in the export, breadth first.
  const std::vector<SourcePart>& PartsOf(const GameObject& source, const LookOverride& look) {
    // The material name is left out of the key, so the first look with a given sprite and texture
    // names the material.
    const auto key = std::make_tuple(&source, look.overridesSprite, look.sprite, look.overridesMainTexture,
                                     look.mainTexture);
    if (auto found = sourceParts_.find(key); found != sourceParts_.end()) return found->second;
    std::vector<SourcePart> parts;
    // The look applies to the source alone; its descendants below are drawn with their own sprites
    // and textures.
    if (const int mesh = SharedMeshOf(source, look); mesh >= 0) {
      SourcePart part;
      part.mesh = mesh;
      parts.push_back(part);
    }
    std::deque<std::pair<const GameObject*, Pose>> pending{
        {&source, Pose{Vector3{}, Quaternion::Identity(), Vector3{1, 1, 1}}}};
    while (!pending.empty()) {
      // Copies the entry rather than referring to it, as the pop on the next line destroys the
      // original.
      const auto [parent, parentPose] = pending.front();
      pending.pop_front();
      for (const Transform* child : parent->transform().children()) {
        const GameObject& c = child->gameObject();
        if (!ChildIncluded(c, PendingNode::Kind::InstancePart)) continue;
        // Poses are relative to the source's node, so a direct child's local pose is taken
        // unchanged. The source's own transform plays no part: the instance's pose replaces it.
        const Pose pose =
            parent == &source
                ? Pose{child->localPosition(), child->localRotation(), child->localScale()}
                : Compose(parentPose, child->localPosition(), child->localRotation(), child->localScale());
        if (const int mesh = SharedMeshOf(c, LookOverride{}); mesh >= 0)
          parts.push_back(SourcePart{mesh, false, pose.position, pose.rotation, pose.scale});
        // Queued even when it draws nothing itself, as something below it may.
        pending.emplace_back(&c, pose);
      }
    }
    // Map entries do not move when others are added, so the returned reference stays valid.
    return sourceParts_.emplace(key, std::move(parts)).first->second;
  }

  // Sorts every instance of o into the groups of its parts (appended to groups_, in the order
  // their first instance comes).
  bool GroupInstances(const GameObject& o) {
    const std::span<const GltfInstanceAttribute> attributes = options_.instances->InstanceAttributes();
    // Maps a mesh index, which includes the material, and the attribute flag to a place in
    // groups_. Two sources that draw the same mesh thus share a group. Instances without
    // attributes need a group of their own, because an accessor must hold a value for each
    // instance it counts.
    std::map<std::pair<int, bool>, std::size_t> groupOf;
    const std::size_t count = options_.instances->InstanceCount(o);
    for (std::size_t i = 0; i < count; ++i) {
      instance_ = GltfInstance{};
      options_.instances->GetInstance(o, i, instance_, nullptr);
      if (!InstanceIncluded(instance_)) continue;
      // When attributes are defined, this call fills attributeValues_, the row read further down
      // for each part.
      const bool hasAttributes =
          !attributes.empty() && options_.instances->GetInstanceAttributes(o, i, attributeValues_);
      const LookOverride look{instance_.overridesSprite, instance_.sprite, instance_.overridesMainTexture,
                              instance_.mainTexture, instance_.materialName};
      const Pose pose{instance_.localPosition, instance_.localRotation, instance_.localScale};
      // An instance adds one row per drawn part: a source with three parts of different meshes
      // puts it into three groups, with its attribute values repeated in each.
      for (const SourcePart& part : PartsOf(*instance_.source, look)) {
        const Pose at = part.isSource ? pose : Compose(pose, part.position, part.rotation, part.scale);
        // Tested after composing, since finite scales and positions can still overflow when
        // multiplied.
        if (!Finite(at.position) || !Finite(at.rotation) || !Finite(at.scale)) {
          error_ = "the transform of \"" + std::string(instance_.name) + "\" is not finite";
          return false;
        }
        // The current size is offered as the new group's place; if the key is known, the stored
        // place wins and nothing is added.
        auto [found, added] = groupOf.emplace(std::make_pair(part.mesh, hasAttributes), groups_.size());
        if (added) {
          groups_.emplace_back();
          groups_.back().mesh = part.mesh;
          groups_.back().attributes = hasAttributes;
          if (hasAttributes) groups_.back().values.resize(attributes.size());
        }
        // Taken after the possible emplace_back, which can move the groups and leave an older
        // reference dangling.
        InstanceGroup& group = groups_[found->second];
        const Vector3 t = gltf_coordinates::Position(at.position);
        const Quaternion r = gltf_coordinates::Rotation(at.rotation);
        group.translations.insert(group.translations.end(), {t.x, t.y, t.z});
        group.rotations.insert(group.rotations.end(), {r.x, r.y, r.z, r.w});
        const Vector3 s = at.scale;
        // The first scale other than one makes the column necessary, so ones are filled in for the
        // earlier rows. If the third instance is the first with scale 2, the count is 2: six ones
        // go in, then 2, 2, 2.
        if (!group.scaled && (s.x != 1 || s.y != 1 || s.z != 1)) {
          group.scaled = true;
          group.scales.assign(group.count * 3, 1.0f);
        }
        if (group.scaled) group.scales.insert(group.scales.end(), {s.x, s.y, s.z});
        if (hasAttributes) {
          // Runs through the flat row across attributes: with a two-component attribute and a
          // single one, column 0 takes values 0 and 1, column 1 takes value 2.
          std::size_t value = 0;
          for (std::size_t a = 0; a < attributes.size(); ++a)
            for (int c = 0; c < attributes[a].components; ++c, ++value)
              if (!AppendAttributeValue(group.values[a], attributes[a].component, attributeValues_[value])) {
                error_ = "the instance attribute " + attributes[a].name + " of \"" +
                         std::string(instance_.name) + "\" is out of range for its component type";
                return false;
              }
        }
        // Raised last, because the fill-in of scales above needs the number of rows before this
        // one.
        ++group.count;
      }
    }
    return true;
  }

  // The node of one part of o's instances, with their attributes as accessors.
  void WriteGroupNode(const GameObject& o, InstanceGroup& group, bool first) {
    std::string& json = nodes_.Current();
    if (!first) json += ',';
    json += "{\"name\":";
    // The node stands for many instances, so it takes the mesh's name rather than one instance's.
    AppendJsonString(json, meshEntries_[static_cast<std::size_t>(group.mesh)].name);
    json += ",\"mesh\":";
    AppendInteger(json, group.mesh);
    // No transform is written on the node itself: the poses in the accessors are relative to the
    // parent object o.
    json += ",\"extensions\":{\"EXT_mesh_gpu_instancing\":{\"attributes\":{\"TRANSLATION\":";
    // The size is in bytes and the count in instances. Target 0 leaves the buffer view without
    // one.
    AppendInteger(json, AddAccessor(group.translations.data(), group.translations.size() * sizeof(float),
                                    group.count, kFloat, "VEC3", 0));
    json += ",\"ROTATION\":";
    AppendInteger(json, AddAccessor(group.rotations.data(), group.rotations.size() * sizeof(float),
                                    group.count, kFloat, "VEC4", 0));
    // Left out when no instance was scaled, which saves 12 bytes per instance.
    if (group.scaled) {
      json += ",\"SCALE\":";
      AppendInteger(json, AddAccessor(group.scales.data(), group.scales.size() * sizeof(float), group.count,
                                      kFloat, "VEC3", 0));
    }
    const std::span<const GltfInstanceAttribute> attributes = options_.instances->InstanceAttributes();
    // The values are empty for a group without attributes, so nothing is added for it.
    for (std::size_t a = 0; a < group.values.size(); ++a) {
      json += ',';
      AppendJsonString(json, attributes[a].name);
      json += ':';
      AppendInteger(json, AddAccessor(group.values[a].data(), group.values[a].size(), group.count,
                                      ComponentTypeOf(attributes[a].component),
                                      AccessorTypeOf(attributes[a].components), 0));
    }
    json += "}}}";
    extras_.Clear();
    // The shared extras describe attributes, so a group without them gets none.
    if (group.attributes) options_.instances->GetInstanceGroupExtras(o, extras_);
    if (!extras_.empty()) {
      json += ",\"extras\":{";
      json += extras_.members();
      json += '}';
    }
    json += '}';
    usesGpuInstancing_ = true;
    // The bytes now live in binary_, so the columns can go. The slot itself stays, since queued
    // runs address groups by index.
    group = InstanceGroup{};
  }

  // Null means there is no mesh to draw here, and MeshOf then tries a sprite.
  const Mesh* DrawnMesh(const GameObject& o) const {
    const MeshFilter* filter = o.GetComponent<MeshFilter>();
    const MeshRenderer* renderer = o.GetComponent<MeshRenderer>();
    if (!filter || !renderer || !renderer->enabled()) return nullptr;
    // A batched piece gives its own mesh from before combining, or null if it has none.
    if (!renderer->rendersIndividually) return filter->unbatchedMesh.get();
    const Mesh* mesh = filter->sharedMesh.get();
    // The pieces of this combined mesh are in the export themselves; drawing it as well would show
    // them twice.
    if (mesh && exportedBatches_.count(mesh)) return nullptr;
    return mesh;
  }

  // The mesh of an instance or of a child of one, looked up once per source object and look: a
  // template shows the same for all its instances (a mesh that cannot draw is warned about once).
  // The material name is left out of the key, as copies of one colour and texture are one
  // material whatever their names.
  int SharedMeshOf(const GameObject& o, const LookOverride& look) {
    // A result of -1 is cached as well, so an object that draws nothing is not examined again.
    const auto key =
        std::make_tuple(&o, look.overridesSprite, look.sprite, look.overridesMainTexture, look.mainTexture);
    if (auto found = sharedMeshes_.find(key); found != sharedMeshes_.end()) return found->second;
    const int mesh = MeshOf(o, look);
    sharedMeshes_.emplace(key, mesh);
    return mesh;
  }

  // Gives a glTF mesh index, or -1 when nothing is drawn. A mesh takes precedence: an undrawable
  // one ends the search instead of falling back to a sprite.
  int MeshOf(const GameObject& o, const LookOverride& look) {
    if (const Mesh* mesh = DrawnMesh(o)) {
      // Checked once per mesh: many pieces share one.
      auto drawable = drawable_.find(mesh);
      if (drawable == drawable_.end()) drawable = drawable_.emplace(mesh, Drawable(*mesh)).first;
      if (!drawable->second) {
        Log::Warning("mesh \"" + mesh->name + "\" not exported: it has no drawable triangles or invalid data",
                     &o);
        return -1;
      }
      // Cannot be null here, as DrawnMesh returns a mesh only when the object has an enabled
      // renderer.
      const MeshRenderer* renderer = o.GetComponent<MeshRenderer>();
      const Material* material = renderer->sharedMaterial().get();
      int materialIndex = -1;
      if (look.overridesMainTexture) {
        // As a copy of the material (or of a new one) with the other texture would be.
        static const Material kNewMaterial;
        // The override replaces the texture but keeps the colour, so a source without a material
        // gets a new material's colour.
        const Material& copied = material ? *material : kNewMaterial;
        const std::string_view name =
            look.materialName.empty() ? std::string_view(copied.name) : look.materialName;
        materialIndex = MaterialOf(name, copied.color, look.mainTexture, false, o);
      } else if (material) {
        materialIndex = MaterialOf(material->name, material->color, material->mainTexture.get(), false, o);
      }
      return MeshWith(*mesh, materialIndex);
    }
    const SpriteRenderer* renderer = o.GetComponent<SpriteRenderer>();
    if (!renderer || !renderer->enabled()) return -1;
    const Sprite* sprite = look.overridesSprite ? look.sprite : renderer->sprite.get();
    if (!sprite || !sprite->texture) return -1;
    const Mesh* quad = SpriteQuad(*sprite);
    if (!quad) return -1;
    // Sprites are double-sided and take the renderer's colour. The same sprite in two colours
    // therefore gives two materials but one quad.
    const int materialIndex = MaterialOf(sprite->name, renderer->color, sprite->texture.get(), true, o);
    return MeshWith(*quad, materialIndex);
  }

  // glTF binds the material to the mesh, so one mesh with two materials needs two entries; both
  // point to the same accessors and the vertex data is stored once.
  int MeshWith(const Mesh& mesh, int material) {
    const auto key = std::make_pair(&mesh, material);
    if (auto found = meshes_.find(key); found != meshes_.end()) return found->second;
    const int index = static_cast<int>(meshEntries_.size());
    meshEntries_.push_back(MeshEntry{mesh.name, GeometryOf(mesh), material});
    meshes_.emplace(key, index);
    return index;
  }

  // The sprite's rectangle of its texture as a quad in the XY plane about its pivot, facing -Z
  // like Mesh::Quad; nothing for a sprite without an area.
  const Mesh* SpriteQuad(const Sprite& sprite) {
    // A null quad is remembered too, so a sprite without an area is tested once.
    if (auto found = spriteQuads_.find(&sprite); found != spriteQuads_.end()) return found->second.get();
    std::unique_ptr<Mesh> quad;
    const Vector2 size = sprite.worldSize();
    const Image& image = sprite.texture->image;
    // The image must hold pixels, since its width and height are divisors below. The comparisons
    // with zero also turn away a NaN size.
    if (size.x > 0 && size.y > 0 && !image.Empty() && Finite(size) && Finite(sprite.pivot)) {
      quad = std::make_unique<Mesh>();
      quad->name = sprite.name;
      // The pivot is a fraction of the size: size 2 by 1 with pivot (0.5, 0.5) gives left -1,
      // right 1, bottom -0.5 and top 0.5.
      const float left = -sprite.pivot.x * size.x, right = left + size.x;
      const float bottom = -sprite.pivot.y * size.y, top = bottom + size.y;
      const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
      // The rectangle is in pixels: in an image 256 wide, x 64 and width 32 give u from 0.25 to
      // 0.375.
      const float u0 = sprite.rect.x / w, u1 = (sprite.rect.x + sprite.rect.width) / w;
      const float v0 = sprite.rect.y / h, v1 = (sprite.rect.y + sprite.rect.height) / h;
      quad->vertices = {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}};
      quad->normals.assign(4, Vector3{0, 0, -1});
      quad->uvs = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
      // Corners run bottom left, top left, top right, bottom right; the two triangles share the
      // diagonal from corner 0 to corner 2 and have the same winding.
      quad->indices = {0, 1, 2, 0, 2, 3};
      // Catches coordinates that became non-finite in the arithmetic above.
      if (!Drawable(*quad)) quad.reset();
    }
    // Held by unique_ptr so the quad keeps its address: other caches use that address as a key, so
    // quads must live as long as the writer.
    return spriteQuads_.emplace(&sprite, std::move(quad)).first->second.get();
  }

  // Call it only for a mesh that passed Drawable. Data is converted and stored once per mesh,
  // whatever materials it is drawn with.
  const Geometry& GeometryOf(const Mesh& mesh) {
    if (auto found = geometries_.find(&mesh); found != geometries_.end()) return found->second;
    Geometry g;
    std::vector<float> positions;
    positions.reserve(mesh.vertices.size() * 3);
    // Bounds are taken from converted positions, as min and max must describe the stored values.
    // Starting at the first vertex needs no artificial extreme values.
    Vector3 lo = gltf_coordinates::Position(mesh.vertices.front()), hi = lo;
    for (const Vector3& v : mesh.vertices) {
      const Vector3 p = gltf_coordinates::Position(v);
      positions.insert(positions.end(), {p.x, p.y, p.z});
      lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
      hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    }
    g.positions = AddAccessor(positions.data(), positions.size() * sizeof(float), mesh.vertices.size(),
                              kFloat, "VEC3", kArrayBuffer);
    // Must follow AddAccessor directly on the stored entry, since that call knows nothing of
    // bounds.
    accessors_[static_cast<std::size_t>(g.positions)].bounds = std::make_pair(lo, hi);
    if (!mesh.normals.empty()) {
      std::vector<float> normals;
      normals.reserve(mesh.normals.size() * 3);
      for (const Vector3& n : mesh.normals) {
        const Vector3 d = gltf_coordinates::Direction(n);
        normals.insert(normals.end(), {d.x, d.y, d.z});
      }
      g.normals = AddAccessor(normals.data(), normals.size() * sizeof(float), mesh.normals.size(), kFloat,
                              "VEC3", kArrayBuffer);
    }
    if (!mesh.uvs.empty()) {
      std::vector<float> uvs;
      uvs.reserve(mesh.uvs.size() * 2);
      for (const Vector2& uv : mesh.uvs) {
        const Vector2 t = gltf_coordinates::TextureCoordinate(uv);
        uvs.insert(uvs.end(), {t.x, t.y});
      }
      g.uvs =
          AddAccessor(uvs.data(), uvs.size() * sizeof(float), mesh.uvs.size(), kFloat, "VEC2", kArrayBuffer);
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Goes by whole triangles; the bound keeps i + 2 inside the list.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const auto tri = gltf_coordinates::Triangle(mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]);
      indices.insert(indices.end(), tri.begin(), tri.end());
    }
    // Indices are stored as 32 bits whatever the vertex count, so one component type fits all
    // meshes.
    g.indices = AddAccessor(indices.data(), indices.size() * sizeof(std::uint32_t), indices.size(),
                            kUnsignedInt, "SCALAR", kElementArrayBuffer);
    return geometries_.emplace(&mesh, g).first->second;
  }

  // Appends bytes to the binary buffer, 4-byte aligned as accessors of floats and ints need.
  int AddBufferView(const void* data, std::size_t size, int target) {
    // Rounds up to a multiple of 4: 5 becomes 8, while 8 stays 8. The offset must be read after
    // this.
    binary_.resize((binary_.size() + 3) / 4 * 4, 0);
    views_.push_back(BufferView{binary_.size(), size, target});
    const auto* begin = static_cast<const unsigned char*>(data);
    // Copied in the host's byte order, so floats and integers passed in must already be
    // little-endian in memory.
    binary_.insert(binary_.end(), begin, begin + size);
    return static_cast<int>(views_.size() - 1);
  }

  // The size is in bytes and the count in elements, so four VEC3 positions pass 48 and 4. Caller,
  // type and component type must agree, as nothing is checked here.
  int AddAccessor(const void* data, std::size_t size, std::size_t count, int componentType, const char* type,
                  int target) {
    Accessor accessor;
    accessor.view = AddBufferView(data, size, target);
    accessor.componentType = componentType;
    accessor.count = count;
    accessor.type = type;
    accessors_.push_back(accessor);
    return static_cast<int>(accessors_.size() - 1);
  }

  // Colour, texture and sidedness decide identity; the name does not, so the first user's name
  // stays. The object o serves the warning in TextureOf.
  int MaterialOf(std::string_view name, Color32 c, const Texture* texture, bool doubleSided,
                 const GameObject& o) {
    // One byte per channel, so different colours cannot share a key: r 255, g 128, b 0, a 255
    // gives 0xff8000ff.
    const std::uint32_t colorKey = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) |
                                   (std::uint32_t{c.b} << 8) | std::uint32_t{c.a};
    const auto key = std::make_tuple(colorKey, texture, doubleSided);
    if (auto found = materials_.find(key); found != materials_.end()) return found->second;
    MaterialEntry entry;
    entry.name = std::string(name);
    entry.factor = gltf_coordinates::ColorFactor(c);
    entry.doubleSided = doubleSided;
    // Gives -1 if the image cannot be encoded; the material is then written with its colour alone.
    if (texture) entry.texture = TextureOf(*texture, o);
    const int index = static_cast<int>(materialEntries_.size());
    materialEntries_.push_back(std::move(entry));
    materials_.emplace(key, index);
    return index;
  }

  // Failure is cached as -1, so a bad texture is warned about once however many materials use it.
  int TextureOf(const Texture& texture, const GameObject& o) {
    if (auto found = textures_.find(&texture); found != textures_.end()) return found->second;
    int index = -1;
    if (const std::optional<std::string> png = EncodePng(texture.image)) {
      // Image data carries no buffer-view target.
      images_.push_back(ImageEntry{texture.name, AddBufferView(png->data(), png->size(), 0)});
      index = static_cast<int>(images_.size() - 1);
    } else {
      Log::Warning("texture \"" + texture.name + "\" not exported: its image has no valid pixels", &o);
    }
    textures_.emplace(&texture, index);
    return index;
  }

  void WriteResources(std::string& json) {
    std::vector<std::string_view> extensions;
    if (usesGpuInstancing_) extensions.push_back("EXT_mesh_gpu_instancing");
    if (!shapes_.empty()) {
      extensions.push_back("OMI_physics_body");
      extensions.push_back("OMI_physics_shape");
    }
    if (!extensions.empty()) {
      json += ",\"extensionsUsed\":[";
      for (std::size_t i = 0; i < extensions.size(); ++i) {
        if (i > 0) json += ',';
        AppendJsonString(json, extensions[i]);
      }
      json += ']';
    }
    shapes_.AppendDocumentExtension(json);
    if (!meshEntries_.empty()) {
      json += ",\"meshes\":[";
      for (std::size_t i = 0; i < meshEntries_.size(); ++i) {
        const MeshEntry& m = meshEntries_[i];
        if (i > 0) json += ',';
        json += "{\"name\":";
        AppendJsonString(json, m.name);
        json += ",\"primitives\":[{\"mode\":4,\"attributes\":{\"POSITION\":";
        AppendInteger(json, m.geometry.positions);
        if (m.geometry.normals >= 0) {
          json += ",\"NORMAL\":";
          AppendInteger(json, m.geometry.normals);
        }
        if (m.geometry.uvs >= 0) {
          json += ",\"TEXCOORD_0\":";
          AppendInteger(json, m.geometry.uvs);
        }
        json += "},\"indices\":";
        AppendInteger(json, m.geometry.indices);
        if (m.material >= 0) {
          json += ",\"material\":";
          AppendInteger(json, m.material);
        }
        json += "}]}";
      }
      json += ']';
    }
    if (!materialEntries_.empty()) {
      json += ",\"materials\":[";
      for (std::size_t i = 0; i < materialEntries_.size(); ++i) {
        const MaterialEntry& m = materialEntries_[i];
        if (i > 0) json += ',';
        json += "{\"name\":";
        AppendJsonString(json, m.name);
        json += ",\"pbrMetallicRoughness\":{\"baseColorFactor\":";
        AppendNumbers(json, m.factor);
        if (m.texture >= 0) {
          json += ",\"baseColorTexture\":{\"index\":";
          AppendInteger(json, m.texture);
          json += '}';
        }
        json += ",\"metallicFactor\":0,\"roughnessFactor\":1}";
        if (m.doubleSided) json += ",\"doubleSided\":true";
        json += '}';
      }
      json += ']';
    }
    if (!images_.empty()) {
      json += ",\"images\":[";
      for (std::size_t i = 0; i < images_.size(); ++i) {
        if (i > 0) json += ',';
        json += "{\"name\":";
        AppendJsonString(json, images_[i].name);
        json += ",\"mimeType\":\"image/png\",\"bufferView\":";
        AppendInteger(json, images_[i].view);
        json += '}';
      }
      json += "],\"textures\":[";
      for (std::size_t i = 0; i < images_.size(); ++i) {
        if (i > 0) json += ',';
        json += "{\"name\":";
        AppendJsonString(json, images_[i].name);
        json += ",\"source\":";
        AppendInteger(json, static_cast<std::int64_t>(i));
        json += '}';
      }
      json += ']';
    }
    if (!accessors_.empty()) {
      json += ",\"accessors\":[";
      for (std::size_t i = 0; i < accessors_.size(); ++i) {
        const Accessor& a = accessors_[i];
        if (i > 0) json += ',';
        json += "{\"bufferView\":";
        AppendInteger(json, a.view);
        json += ",\"componentType\":";
        AppendInteger(json, a.componentType);
        json += ",\"count\":";
        AppendInteger(json, static_cast<std::int64_t>(a.count));
        json += ",\"type\":\"";
        json += a.type;
        json += '"';
        if (a.bounds) {
          json += ",\"min\":";
          AppendNumbers(json, std::array<float, 3>{a.bounds->first.x, a.bounds->first.y, a.bounds->first.z});
          json += ",\"max\":";
          AppendNumbers(json,
                        std::array<float, 3>{a.bounds->second.x, a.bounds->second.y, a.bounds->second.z});
        }
        json += '}';
      }
      json += ']';
    }
    if (!views_.empty()) {
      json += ",\"bufferViews\":[";
      for (std::size_t i = 0; i < views_.size(); ++i) {
        const BufferView& v = views_[i];
        if (i > 0) json += ',';
        json += "{\"buffer\":0,\"byteOffset\":";
        AppendInteger(json, static_cast<std::int64_t>(v.offset));
        json += ",\"byteLength\":";
        AppendInteger(json, static_cast<std::int64_t>(v.length));
        if (v.target != 0) {
          json += ",\"target\":";
          AppendInteger(json, v.target);
        }
        json += '}';
      }
      json += "],\"buffers\":[{\"byteLength\":";
      AppendInteger(json, static_cast<std::int64_t>(binary_.size()));
      json += "}]";
    }
  }

  // Header, JSON chunk (head, the node list, tail) padded with spaces, binary chunk padded with
  // zeros.
  bool Emit(const std::string& head, std::string& tail, std::ostream& out, std::string* error) {
    // Widened to 64 bits so that the sum can be compared with the 32-bit limit.
    const std::uint64_t unpadded = std::uint64_t{head.size()} + nodes_.size() + tail.size();
    // The outer remainder turns 4 into 0: a length of 10 gets 2 spaces, 12 gets none. Spaces are
    // used because they are harmless whitespace in JSON.
    tail.append(static_cast<std::size_t>((4 - unpadded % 4) % 4), ' ');
    const std::uint64_t jsonSize = unpadded + (4 - unpadded % 4) % 4;
    binary_.resize((binary_.size() + 3) / 4 * 4, 0);
    // 12 bytes of file header and 8 per chunk header: JSON of 100 and a buffer of 48 give 12 + 8 +
    // 100 + 8 + 48 = 176.
    const std::uint64_t total = 12 + 8 + jsonSize + (binary_.empty() ? 0 : 8 + std::uint64_t{binary_.size()});
    // Tested before the first write, so a scene that is too large leaves the stream untouched, and
    // the 32-bit casts below lose nothing.
    if (total > kMaxGlbBytes) {
      if (error) *error = "its data is too large for a binary glTF file";
      return false;
    }
    // Builds the bytes by shifting, so the words are little-endian on any host.
    const auto word = [&](std::uint32_t value) {
      const std::array<char, 4> bytes{static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff),
                                      static_cast<char>((value >> 16) & 0xff),
                                      static_cast<char>(value >> 24)};
      out.write(bytes.data(), 4);
    };
    word(0x46546c67);  // "glTF"
    // Version of the GLB container.
    word(2);
    word(static_cast<std::uint32_t>(total));
    word(static_cast<std::uint32_t>(jsonSize));
    word(0x4e4f534a);  // "JSON"
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    for (const std::string& block : nodes_.blocks())
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    // The binary chunk is optional, so an empty scene ends after its JSON.
    if (!binary_.empty()) {
      word(static_cast<std::uint32_t>(binary_.size()));
      word(0x004e4942);  // "BIN\0"
      out.write(reinterpret_cast<const char*>(binary_.data()), static_cast<std::streamsize>(binary_.size()));
    }
    // Flushing brings out errors that buffered data would hide. A failed stream keeps its state,
    // so one test covers all writes above; part of the file may have been written by then.
    out.flush();
    if (!out) {
      if (error) *error = "the output stream failed";
      return false;
    }
    return true;
  }

  const GltfExportOptions& options_;
  std::string error_;
  TextBlocks nodes_;
  // The index the next queued node gets (the root is 0).
  std::size_t nextNode_ = 1;
  // Reused for every node, so that writing one allocates nothing once they have grown.
  GltfExtras extras_;
  GltfInstance instance_;
  std::vector<const GameObject*> children_;
  std::set<const Mesh*> exportedBatches_;
  std::unordered_map<const Mesh*, Geometry> geometries_;
  std::unordered_map<const Mesh*, bool> drawable_;
  std::map<std::pair<const Mesh*, int>, int> meshes_;
  std::map<std::tuple<const GameObject*, bool, const Sprite*, bool, const Texture*>, int> sharedMeshes_;
  std::map<std::tuple<const GameObject*, bool, const Sprite*, bool, const Texture*>, std::vector<SourcePart>>
      sourceParts_;
  std::vector<InstanceGroup> groups_;
  std::size_t attributeComponents_ = 0;
  std::vector<std::int64_t> attributeValues_;
  bool usesGpuInstancing_ = false;
  GltfPhysicsShapes shapes_;
  GltfObjectColliders sceneObjectColliders_;
  std::unordered_map<const GameObject*, GltfObjectColliders> sourceColliders_;
  // The collider nodes of the scene objects queued for them, in queue order (a deque, so that
  // the queue's pointers stay valid as more are added).
  std::deque<std::vector<GltfColliderNode>> sceneObjectColliderLists_;
  std::map<std::tuple<std::uint32_t, const Texture*, bool>, int> materials_;
  std::unordered_map<const Texture*, int> textures_;
  std::unordered_map<const Sprite*, std::unique_ptr<Mesh>> spriteQuads_;
  std::vector<MeshEntry> meshEntries_;
  std::vector<MaterialEntry> materialEntries_;
  std::vector<ImageEntry> images_;
  std::vector<Accessor> accessors_;
  std::vector<BufferView> views_;
  // The contents of the binary chunk; views refer to it by offset, so it may only grow at the end.
  std::vector<unsigned char> binary_;
};

}  // namespace

// Quotes are included, and the output is valid UTF-8 even when the input is not.
void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
  for (std::size_t i = 0; i < text.size();) {
    // Runs of printable ASCII that needs no escape go in at once.
    std::size_t plain = i;
    while (plain < text.size()) {
      const auto c = static_cast<unsigned char>(text[plain]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      ++plain;
    }
    if (plain > i) {
      json.append(text.data() + i, plain - i);
      i = plain;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
      ++i;
    } else if (c < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[c >> 4];
      json += kHex[c & 0xf];
      ++i;
    } else if (c < 0x80) {
      json += static_cast<char>(c);
      ++i;
    } else if (const std::size_t length = Utf8Length(text, i); length > 0) {
      // Valid multi-byte characters are copied unescaped, which JSON permits.
      json.append(text.substr(i, length));
      i += length;
    } else {
      // The UTF-8 bytes of U+FFFD, the replacement character. Moving on by a single byte lets the
      // scan pick up again at the next valid character.
      json += "\xef\xbf\xbd";
      ++i;
    }
  }
  json += '"';
}

// Members are gathered without outer braces, so empty text means no extras. Repeated keys are not
// detected; callers must keep them distinct.
void GltfExtras::AddKey(std::string_view key) {
  if (!members_.empty()) members_ += ',';
  AppendJsonString(members_, key);
  members_ += ':';
}

void GltfExtras::Add(std::string_view key, std::string_view text) {
  AddKey(key);
  AppendJsonString(members_, text);
}

// An empty span still writes its key, with [] as the value.
void GltfExtras::Add(std::string_view key, std::span<const std::string_view> texts) {
  AddKey(key);
  members_ += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) members_ += ',';
    AppendJsonString(members_, texts[i]);
  }
  members_ += ']';
}

// Written with full 64-bit precision, not through the float path used for geometry.
void GltfExtras::Add(std::string_view key, std::int64_t number) {
  AddKey(key);
  AppendInteger(members_, number);
}

void GltfExtras::Add(std::string_view key, std::span<const std::int64_t> numbers) {
  AddKey(key);
  members_ += '[';
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) members_ += ',';
    AppendInteger(members_, numbers[i]);
  }
  members_ += ']';
}

// A new writer per call, because its tables and node counter start fresh only on construction.
// Returns false on failure, with the reason in error if that is given.
bool WriteGlb(const GameObject& root, std::ostream& out, std::string* error,
              const GltfExportOptions& options) {
  return GlbSceneWriter(options).Write(root, out, error);
}

}  // namespace engine
