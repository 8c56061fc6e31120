/*
 * Turns an object subtree into a tinygltf model in two passes: the first notes which combined
 * batch meshes have pieces in the subtree, the second walks it again and appends nodes, meshes,
 * materials, textures and binary data. Parts of the model refer to each other by index, with -1
 * for none. Lookup tables keyed by engine pointers let objects share data already written. A
 * transform that is not finite stops the whole build, while a bad mesh or texture is only dropped
 * with a warning.
 */
#include "engine/gltf/gltf_scene_model.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/gltf/gltf_coordinates.h"
#include "engine/gltf/png_encoder.h"
#include "engine/log.h"
#include "engine/mesh_components.h"

namespace engine {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Normals and uvs may be empty, since their loops then pass. Vertices may not: GeometryOf starts
// its bounds from the first one.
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

// An object that is not alive is left out even with includeInactive. Both passes use this test, so
// they agree on which objects belong to the export.
bool Included(const GameObject& o, const GltfExportOptions& options) {
  return o.IsAlive() && (options.includeInactive || o.activeInHierarchy());
}

// Good for one Build only, which moves the model out at the end. The tables hold indices into that
// model, so they mean nothing beside another one.
class SceneModelBuilder {
 public:
  explicit SceneModelBuilder(const GltfExportOptions& options) : options_(options) {
    model_.asset.version = "2.0";
    model_.asset.generator = "Korvane";
    // The single binary buffer, index 0, to which AddBufferView appends everything.
    model_.buffers.emplace_back();
  }

  std::optional<tinygltf::Model> Build(const GameObject& root, std::string* error) {
    // Must finish before the first AddNode: DrawnMesh consults the set, and the object holding a
    // combined mesh may be visited before the pieces that rule it out.
    CollectExportedBatches(root);
    tinygltf::Scene scene;
    // Named after the root; a scene with nothing else in it must still be written as an object.
    scene.name = root.name().empty() ? std::string("Scene") : root.name();
    // An inactive root shows nothing: a valid file with an empty scene.
    if (Included(root, options_)) {
      const int rootNode = AddNode(root);
      if (rootNode < 0) {
        if (error) *error = error_;
        return std::nullopt;
      }
      scene.nodes.push_back(rootNode);
    }
    model_.scenes.push_back(std::move(scene));
    model_.defaultScene = 0;
    // With no geometry or picture written the buffer is still empty, and glTF does not allow a
    // buffer of zero length.
    if (model_.buffers[0].data.empty()) model_.buffers.clear();
    // A member is not moved implicitly on return; without the move the whole model, binary data
    // included, would be copied.
    return std::move(model_);
  }

 private:
  // Combined batch meshes whose pieces are part of the export: their pieces are written instead.
  void CollectExportedBatches(const GameObject& o) {
    // Stopping at an excluded object skips its descendants as well, so pieces left out of the
    // export do not suppress their combined mesh.
    if (!Included(o, options_)) return;
    const MeshFilter* filter = o.GetComponent<MeshFilter>();
    // Whether the renderer is enabled is not asked: a disabled piece still marks its batch, so it
    // does not reappear as part of the combined mesh.
    const MeshRenderer* renderer = o.GetComponent<MeshRenderer>();
    if (filter && renderer && !renderer->rendersIndividually && filter->unbatchedMesh && filter->sharedMesh)
      exportedBatches_.insert(filter->sharedMesh.get());
    for (const Transform* child : o.transform().children()) CollectExportedBatches(child->gameObject());
  }

  // The mesh to write for this object, or null for a node without one. A batched piece yields its
  // own unbatched mesh; an object that renders individually yields its shared mesh, unless that is
  // a combined mesh whose pieces are being exported.
  const Mesh* DrawnMesh(const GameObject& o) const {
    const MeshFilter* filter = o.GetComponent<MeshFilter>();
    const MeshRenderer* renderer = o.GetComponent<MeshRenderer>();
    if (!filter || !renderer || !renderer->enabled()) return nullptr;
    if (!renderer->rendersIndividually) return filter->unbatchedMesh.get();
    const Mesh* mesh = filter->sharedMesh.get();
    if (mesh && exportedBatches_.count(mesh)) return nullptr;
    return mesh;
  }

  // Returns the node's index, or -1 after setting error_.
  int AddNode(const GameObject& o) {
    const Transform& t = o.transform();
    const Vector3 p = t.localPosition();
    const Quaternion q = t.localRotation();
    const Vector3 s = t.localScale();
    if (!Finite(p) || !Finite(q) || !Finite(s)) {
      error_ = "the transform of \"" + o.name() + "\" is not finite";
      return -1;
    }
    // The slot is taken before the children are visited, so a parent's index is lower than those
    // of its descendants. A root with children A and B, where A has a child C, gives root 0, A 1,
    // C 2, B 3.
    const int index = static_cast<int>(model_.nodes.size());
    model_.nodes.emplace_back();
    {
      tinygltf::Node& node = model_.nodes.back();
      node.name = o.name();
      const Vector3 gp = gltf_coordinates::Position(p);
      const Quaternion gq = gltf_coordinates::Rotation(q);
      node.translation = {gp.x, gp.y, gp.z};
      node.rotation = {gq.x, gq.y, gq.z, gq.w};
      node.scale = {s.x, s.y, s.z};
    }
    const int mesh = MeshOf(o);
    model_.nodes[static_cast<std::size_t>(index)].mesh = mesh;

    std::vector<int> children;
    for (const Transform* child : t.children()) {
      if (!Included(child->gameObject(), options_)) continue;
      const int c = AddNode(child->gameObject());
      // A failure below is passed straight up, with error_ still naming the object that caused it.
      if (c < 0) return -1;
      children.push_back(c);
    }
    // AddNode grows the node list, so the parent is looked up again.
    model_.nodes[static_cast<std::size_t>(index)].children = std::move(children);
    return index;
  }

  // Index of the glTF mesh for this object, or -1 when it draws nothing. Drawable is asked before
  // the lookup table, so each object using a bad mesh gets its own warning.
  int MeshOf(const GameObject& o) {
    const Mesh* mesh = DrawnMesh(o);
    if (!mesh) return -1;
    if (!Drawable(*mesh)) {
      Log::Warning("mesh \"" + mesh->name + "\" not exported: it has no drawable triangles or invalid data",
                   &o);
      return -1;
    }
    const MeshRenderer* renderer = o.GetComponent<MeshRenderer>();
    // Resolved before the lookup because the material index is half of the key. One mesh drawn
    // with materials 0 and 1 becomes two glTF meshes whose primitives name the same accessors.
    const int material = MaterialOf(renderer->sharedMaterial().get(), o);
    const auto key = std::make_pair(mesh, material);
    if (auto found = meshes_.find(key); found != meshes_.end()) return found->second;

    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = material;
    const Geometry& g = GeometryOf(*mesh);
    primitive.attributes["POSITION"] = g.positions;
    if (g.normals >= 0) primitive.attributes["NORMAL"] = g.normals;
    if (g.uvs >= 0) primitive.attributes["TEXCOORD_0"] = g.uvs;
    primitive.indices = g.indices;

    tinygltf::Mesh gltfMesh;
    gltfMesh.name = mesh->name;
    gltfMesh.primitives.push_back(std::move(primitive));
    const int index = static_cast<int>(model_.meshes.size());
    model_.meshes.push_back(std::move(gltfMesh));
    meshes_.emplace(key, index);
    return index;
  }

  // Accessor indices of one engine mesh; normals and uvs stay -1 when the mesh has none, and
  // MeshOf then omits the attribute.
  struct Geometry {
    int positions = -1, normals = -1, uvs = -1, indices = -1;
  };

  // Writes the mesh's data on first use and returns the stored indices afterwards. The reference
  // stays valid because std::map does not move its entries when it grows.
  const Geometry& GeometryOf(const Mesh& mesh) {
    if (auto found = geometries_.find(&mesh); found != geometries_.end()) return found->second;
    Geometry g;
    std::vector<float> positions;
    positions.reserve(mesh.vertices.size() * 3);
    // Bounds are taken from converted positions, since negating Z swaps its extremes: engine z
    // from 2 to 5 becomes -5 to -2, so the minimum is -5.
    Vector3 lo = gltf_coordinates::Position(mesh.vertices.front()), hi = lo;
    for (const Vector3& v : mesh.vertices) {
      const Vector3 p = gltf_coordinates::Position(v);
      positions.insert(positions.end(), {p.x, p.y, p.z});
      lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
      hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    }
    g.positions =
        AddAccessor(positions.data(), positions.size() * sizeof(float), mesh.vertices.size(),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
    // glTF requires minimum and maximum on position accessors, unlike those for normals and
    // texture coordinates.
    model_.accessors[static_cast<std::size_t>(g.positions)].minValues = {lo.x, lo.y, lo.z};
    model_.accessors[static_cast<std::size_t>(g.positions)].maxValues = {hi.x, hi.y, hi.z};

    if (!mesh.normals.empty()) {
      std::vector<float> normals;
      normals.reserve(mesh.normals.size() * 3);
      for (const Vector3& n : mesh.normals) {
        const Vector3 d = gltf_coordinates::Direction(n);
        normals.insert(normals.end(), {d.x, d.y, d.z});
      }
      g.normals =
          AddAccessor(normals.data(), normals.size() * sizeof(float), mesh.normals.size(),
                      TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    if (!mesh.uvs.empty()) {
      std::vector<float> uvs;
      uvs.reserve(mesh.uvs.size() * 2);
      for (const Vector2& uv : mesh.uvs) {
        const Vector2 t = gltf_coordinates::TextureCoordinate(uv);
        uvs.insert(uvs.end(), {t.x, t.y});
      }
      g.uvs = AddAccessor(uvs.data(), uvs.size() * sizeof(float), mesh.uvs.size(),
                          TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Whole triples only, so the reads at i + 1 and i + 2 stay in range. The triangle 0, 1, 2 is
    // written as 0, 2, 1.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const auto tri = gltf_coordinates::Triangle(mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]);
      indices.insert(indices.end(), tri.begin(), tri.end());
    }
    g.indices = AddAccessor(indices.data(), indices.size() * sizeof(std::uint32_t), indices.size(),
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                            TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    return geometries_.emplace(&mesh, g).first->second;
  }

  // Appends bytes to the binary buffer, 4-byte aligned as accessors of floats and ints need.
  int AddBufferView(const void* data, std::size_t size, int target) {
    std::vector<unsigned char>& bytes = model_.buffers[0].data;
    // Rounds the end up to a multiple of four: 5 bytes grow to 8, and 8 stay 8. The padding goes
    // in before byteOffset is read, so it belongs to no view.
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = bytes.size();
    view.byteLength = size;
    view.target = target;
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
    model_.bufferViews.push_back(view);
    return static_cast<int>(model_.bufferViews.size() - 1);
  }

  int AddAccessor(const void* data, std::size_t size, std::size_t count, int componentType, int type,
                  int target) {
    tinygltf::Accessor accessor;
    // Each accessor has a view of its own, so its offset within the view is zero and its elements
    // are tightly packed.
    accessor.bufferView = AddBufferView(data, size, target);
    accessor.byteOffset = 0;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model_.accessors.push_back(std::move(accessor));
    return static_cast<int>(model_.accessors.size() - 1);
  }

  int MaterialOf(const Material* material, const GameObject& o) {
    if (!material) return -1;
    const Color32 c = material->color;
    // One byte per channel, so different colours cannot share a key: red 255, green 128, blue 0,
    // alpha 255 packs to 0xFF8000FF. The texture pointer beside it may be null, which keeps
    // untextured materials apart from textured ones.
    const std::uint32_t colorKey = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) |
                                   (std::uint32_t{c.b} << 8) | std::uint32_t{c.a};
    const auto key = std::make_pair(colorKey, material->mainTexture.get());
    if (auto found = materials_.find(key); found != materials_.end()) return found->second;

    tinygltf::Material gltfMaterial;
    gltfMaterial.name = material->name;
    const auto factor = gltf_coordinates::ColorFactor(c);
    gltfMaterial.pbrMetallicRoughness.baseColorFactor = {factor.begin(), factor.end()};
    gltfMaterial.pbrMetallicRoughness.metallicFactor = 0.0;
    gltfMaterial.pbrMetallicRoughness.roughnessFactor = 1.0;
    // TextureOf may return -1 for a picture that cannot be encoded; the material then keeps its
    // colour and has no texture.
    if (material->mainTexture)
      gltfMaterial.pbrMetallicRoughness.baseColorTexture.index = TextureOf(*material->mainTexture, o);
    const int index = static_cast<int>(model_.materials.size());
    model_.materials.push_back(std::move(gltfMaterial));
    materials_.emplace(key, index);
    return index;
  }

  int TextureOf(const Texture& texture, const GameObject& o) {
    if (auto found = textures_.find(&texture); found != textures_.end()) return found->second;
    int index = -1;
    if (const std::optional<std::string> png = EncodePng(texture.image)) {
      tinygltf::Image image;
      image.name = texture.name;
      image.width = texture.image.width;
      image.height = texture.image.height;
      // Four channels of eight bits, matching the RGBA rows EncodePng writes.
      image.component = 4;
      image.bits = 8;
      image.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
      image.mimeType = "image/png";
      // Image data carries no buffer-view target.
      image.bufferView = AddBufferView(png->data(), png->size(), 0);
      model_.images.push_back(std::move(image));
      tinygltf::Texture gltfTexture;
      gltfTexture.name = texture.name;
      gltfTexture.source = static_cast<int>(model_.images.size() - 1);
      model_.textures.push_back(std::move(gltfTexture));
      index = static_cast<int>(model_.textures.size() - 1);
    } else {
      Log::Warning("texture \"" + texture.name + "\" not exported: its image has no valid pixels", &o);
    }
    // Failures are stored too, as -1, so a bad texture is encoded and warned about once, naming
    // the object that first needed it.
    textures_.emplace(&texture, index);
    return index;
  }

  GltfExportOptions options_;
  tinygltf::Model model_;
  std::string error_;
  // This set and the tables below compare addresses, not contents: two equal meshes at different
  // addresses are written twice, and the scene's assets must stay alive throughout the build.
  std::set<const Mesh*> exportedBatches_;
  std::map<const Mesh*, Geometry> geometries_;
  std::map<std::pair<const Mesh*, int>, int> meshes_;
  std::map<std::pair<std::uint32_t, const Texture*>, int> materials_;
  std::map<const Texture*, int> textures_;
};

}  // namespace

// A fresh builder for each call, so no index or table entry carries over from one export to the
// next.
std::optional<tinygltf::Model> BuildGltfSceneModel(const GameObject& root, const GltfExportOptions& options,
                                                   std::string* error) {
  return SceneModelBuilder(options).Build(root, error);
}

}  // namespace engine
