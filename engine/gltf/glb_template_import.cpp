#include "engine/gltf/glb_template_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include <tiny_gltf.h>
#include <nlohmann/json.hpp>

#include "engine/gltf/glb_layout_check.h"
#include "engine/gltf/png_decoder.h"
#include "engine/material.h"
#include "engine/mesh_components.h"

namespace engine {
namespace {

// Column-major 4 x 4, as glTF stores node matrices.
using Matrix = std::array<double, 16>;

constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Element (column c, row r) sits at c * 4 + r, and the product applies b first and a second. The
// order of the arguments therefore matters: AddNode passes the parent's matrix as a and the node's
// own as b.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += a[static_cast<std::size_t>(k * 4 + r)] * b[static_cast<std::size_t>(c * 4 + k)];
      m[static_cast<std::size_t>(c * 4 + r)] = sum;
    }
  return m;
}

// A full 16-element matrix wins over translation, rotation and scale. Otherwise each part whose
// array lacks the expected length falls back to its identity value, so a node with no transform
// yields the identity matrix.
Matrix NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Matrix m{};
    for (std::size_t i = 0; i < 16; ++i) m[i] = node.matrix[i];
    return m;
  }
  const double tx = node.translation.size() == 3 ? node.translation[0] : 0;
  const double ty = node.translation.size() == 3 ? node.translation[1] : 0;
  const double tz = node.translation.size() == 3 ? node.translation[2] : 0;
  double x = 0, y = 0, z = 0, w = 1;
  if (node.rotation.size() == 4) {
    x = node.rotation[0], y = node.rotation[1], z = node.rotation[2], w = node.rotation[3];
  }
  const double sx = node.scale.size() == 3 ? node.scale[0] : 1;
  const double sy = node.scale.size() == 3 ? node.scale[1] : 1;
  const double sz = node.scale.size() == 3 ? node.scale[2] : 1;
  // Rotation times scale, column by column, with the translation as the last column. The formula
  // holds for a unit quaternion: x = y = 0 and z = w = 0.7071 (a quarter turn about Z) gives a
  // first column of about (0, 1, 0), so X turns into Y, and sx then scales that whole column.
  return {(1 - 2 * (y * y + z * z)) * sx,
          (2 * (x * y + z * w)) * sx,
          (2 * (x * z - y * w)) * sx,
          0,
          (2 * (x * y - z * w)) * sy,
          (1 - 2 * (x * x + z * z)) * sy,
          (2 * (y * z + x * w)) * sy,
          0,
          (2 * (x * z + y * w)) * sz,
          (2 * (y * z - x * w)) * sz,
          (1 - 2 * (x * x + y * y)) * sz,
          0,
          tx,
          ty,
          tz,
          1};
}

class Reader {
 public:
  explicit Reader(const tinygltf::Model& m) : model(m) {}
  const tinygltf::Model& model;
  std::string error;

  // The accessor's elements as floats (components per element), or nothing after setting error.
  std::optional<std::vector<double>> Floats(int index, int type, int components) {
    const tinygltf::Accessor* a = Checked(index, type);
    if (!a) return std::nullopt;
    // Integer components are refused here, the normalized ones glTF allows for texture coordinates
    // included.
    if (a->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) return Fail("a vertex attribute is not of floats");
    std::vector<double> values;
    values.reserve(a->count * static_cast<std::size_t>(components));
    // Data also sets stride_, which the loop below steps by, so it has to be called before any
    // element is read.
    const unsigned char* base = Data(*a, static_cast<std::size_t>(components) * 4);
    if (!base) return std::nullopt;
    for (std::size_t i = 0; i < a->count; ++i)
      for (int c = 0; c < components; ++c) {
        float f;
        // Copied byte by byte because nothing guarantees that the element is aligned for a float.
        std::memcpy(&f, base + i * stride_ + static_cast<std::size_t>(c) * 4, 4);
        if (!std::isfinite(f)) return Fail("a vertex attribute holds a number that is not finite");
        values.push_back(f);
      }
    return values;
  }

  // Widens 8, 16 or 32-bit indices to 32 bits. The values are not compared with a vertex count
  // here; AddPrimitive does that, since only it knows the primitive's count.
  std::optional<std::vector<std::uint32_t>> Indices(int index) {
    const tinygltf::Accessor* a = Checked(index, TINYGLTF_TYPE_SCALAR);
    if (!a) return std::nullopt;
    std::size_t size = 0;
    switch (a->componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        size = 1;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        size = 2;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        size = 4;
        break;
      default:
        return Fail("indices are not unsigned integers");
    }
    const unsigned char* base = Data(*a, size);
    if (!base) return std::nullopt;
    std::vector<std::uint32_t> values(a->count);
    for (std::size_t i = 0; i < a->count; ++i) {
      const unsigned char* at = base + i * stride_;
      std::uint32_t v = 0;
      if (size == 1) {
        v = at[0];
      } else if (size == 2) {
        std::uint16_t s;
        std::memcpy(&s, at, 2);
        v = s;
      } else {
        std::memcpy(&v, at, 4);
      }
      values[i] = v;
    }
    return values;
  }

  // Keeps only the first reason, so a caller may add a general message after a specific one
  // without hiding it. Returning nullopt lets the optional-returning readers write return
  // Fail(...), while functions returning bool discard it with a comma and give false.
  std::nullopt_t Fail(std::string why) {
    if (error.empty()) error = std::move(why);
    return std::nullopt;
  }

 private:
  // Validates what can be judged from the accessor alone and returns null after setting error.
  // Where the elements lie in memory is left to Data.
  const tinygltf::Accessor* Checked(int index, int type) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
      Fail("an accessor index is out of range");
      return nullptr;
    }
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) {
      Fail("sparse accessors are not supported");
      return nullptr;
    }
    if (a.type != type) {
      Fail("an accessor has the wrong element type");
      return nullptr;
    }
    // The count comes from the file, so it is limited before Floats or Indices allocates memory
    // for it. The limit also means an index list can hold at most three entries per permitted
    // vertex.
    if (a.count > kMaxImportedVertices * 3) {
      Fail("an accessor has too many elements");
      return nullptr;
    }
    return &a;
  }

  // The first element's bytes after checking that all count elements lie inside the view and
  // its buffer; sets stride_.
  const unsigned char* Data(const tinygltf::Accessor& a, std::size_t elementSize) {
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size()) {
      Fail("an accessor has no buffer view");
      return nullptr;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
      Fail("a buffer view has no buffer");
      return nullptr;
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    stride_ = view.byteStride != 0 ? view.byteStride : elementSize;
    if (stride_ < elementSize) {
      Fail("a buffer view's stride is smaller than its elements");
      return nullptr;
    }
    // Each bound is checked before the next sum, so that none can wrap.
    const bool viewFits = view.byteOffset <= data.size() && view.byteLength <= data.size() - view.byteOffset;
    const bool firstFits = a.byteOffset <= view.byteLength && elementSize <= view.byteLength - a.byteOffset;
    const bool allFit =
        a.count == 0 || (a.count - 1) <= (view.byteLength - a.byteOffset - elementSize) / stride_;
    if (!viewFits || !firstFits || !allFit) {
      Fail("an accessor reaches outside its buffer");
      return nullptr;
    }
    return data.data() + view.byteOffset + a.byteOffset;
  }

  // Byte distance between elements for the accessor last passed to Data. The next Data call
  // overwrites it, so one accessor must be read completely before another is started.
  std::size_t stride_ = 0;
};

// The loader's message may quote the file's own text: shown without control characters or invalid
// UTF-8, and not at any length.
std::string PlainText(const std::string& text) {
  constexpr std::size_t kMaxShown = 400;
  std::string escaped = nlohmann::json(text.substr(0, kMaxShown))
                            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  escaped = escaped.substr(1, escaped.size() - 2);
  return text.size() > kMaxShown ? escaped + "..." : escaped;
}

// sRGB channel for a linear glTF colour factor.
std::uint8_t ToSrgb(double linear) {
  const double c = std::clamp(linear, 0.0, 1.0);
  // The sRGB transfer curve: linear close to black, a power curve above. A linear 0.5 gives about
  // 0.735, which is stored as 188.
  const double s = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(s * 255));
}

// The image loader's user data: the decode budget, or null.
bool LoadPngOnly(tinygltf::Image* image, const int, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void* budget) {
  std::string why;
  if (size <= 0) {
    if (err) *err += "an embedded picture is empty";
    return false;
  }
  std::optional<Image> decoded =
      DecodePngImage(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)),
                     &why, static_cast<DecodeBudget*>(budget));
  if (!decoded) {
    if (err) *err += "an embedded picture cannot be read (" + why + ")";
    return false;
  }
  image->width = decoded->width;
  image->height = decoded->height;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image = std::move(decoded->rgba);
  return true;
}

// Nothing outside the GLB is read.
bool NoFile(const std::string&, void*) { return false; }
// Paths are passed through unchanged, as there is no file system behind them to expand them
// against.
std::string SamePath(const std::string& path, void*) { return path; }
// Fails with a message naming the path, so the user learns that the file has to embed its data.
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err += "refers to the outside file \"" + path + "\"; only self-contained .glb files are read";
  return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

class MeshBuilder {
 public:
  MeshBuilder(Reader& reader, DecodeBudget* budget)
      : reader_(reader), budget_(budget), reached_(reader.model.nodes.size(), false) {}

  bool AddNode(int index, const Matrix& parent, int depth) {
    if (index < 0 || static_cast<std::size_t>(index) >= reader_.model.nodes.size() || depth > 64) {
      reader_.Fail("a node index is out of range or the nodes nest too deep");
      return false;
    }
    // A node listed twice (as two nodes' child, or in a loop) would be walked once per path to
    // it: 64 nodes each naming the next twice make 2^64 walks.
    if (reached_[static_cast<std::size_t>(index)]) {
      reader_.Fail("node " + std::to_string(index) + " is reached twice; the nodes must form a tree");
      return false;
    }
    reached_[static_cast<std::size_t>(index)] = true;
    const tinygltf::Node& node = reader_.model.nodes[static_cast<std::size_t>(index)];
    const Matrix world = Multiply(parent, NodeMatrix(node));
    if (node.mesh >= 0) {
      if (static_cast<std::size_t>(node.mesh) >= reader_.model.meshes.size()) {
        reader_.Fail("a node's mesh index is out of range");
        return false;
      }
      for (const tinygltf::Primitive& p :
           reader_.model.meshes[static_cast<std::size_t>(node.mesh)].primitives)
        if (!AddPrimitive(p, world)) return false;
    }
    for (int child : node.children)
      if (!AddNode(child, world, depth + 1)) return false;
    return true;
  }

  // Not const, so that the importer can move the finished mesh out instead of copying it.
  Mesh& mesh() { return mesh_; }
  int material() const { return material_; }

 private:
  bool AddPrimitive(const tinygltf::Primitive& p, const Matrix& m) {
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
      reader_.Fail("only triangle primitives are supported");
      return false;
    }
    const auto position = p.attributes.find("POSITION");
    if (position == p.attributes.end()) {
      reader_.Fail("a primitive has no POSITION");
      return false;
    }
    const auto positions = reader_.Floats(position->second, TINYGLTF_TYPE_VEC3, 3);
    if (!positions) return false;
    const std::size_t count = positions->size() / 3;
    if (mesh_.vertices.size() + count > kMaxImportedVertices) {
      reader_.Fail("the meshes have more than " + std::to_string(kMaxImportedVertices) + " vertices");
      return false;
    }
    std::optional<std::vector<double>> normals, uvs;
    if (const auto n = p.attributes.find("NORMAL"); n != p.attributes.end()) {
      normals = reader_.Floats(n->second, TINYGLTF_TYPE_VEC3, 3);
      if (!normals || normals->size() != positions->size())
        return reader_.Fail("NORMAL and POSITION disagree"), false;
    }
    if (const auto t = p.attributes.find("TEXCOORD_0"); t != p.attributes.end()) {
      uvs = reader_.Floats(t->second, TINYGLTF_TYPE_VEC2, 2);
      if (!uvs || uvs->size() / 2 != count) return reader_.Fail("TEXCOORD_0 and POSITION disagree"), false;
    }
    // The indices count against the limit before they are read, since one accessor may be named
    // by many primitives.
    std::size_t indexCount = count;
    if (p.indices >= 0) {
      if (static_cast<std::size_t>(p.indices) >= reader_.model.accessors.size())
        return reader_.Fail("an accessor index is out of range"), false;
      indexCount = reader_.model.accessors[static_cast<std::size_t>(p.indices)].count;
    }
    if (indexCount > kMaxImportedIndices - mesh_.indices.size()) {
      reader_.Fail("the meshes have more than " + std::to_string(kMaxImportedIndices) +
                   " indices (triangle corners)");
      return false;
    }
    // Positions, normals and texture coordinates as floats, and the indices.
    const std::uint64_t bytes = std::uint64_t{count} * (3 + 3 + 2) * 4 + std::uint64_t{indexCount} * 4;
    if (budget_ && !budget_->Take(bytes)) {
      reader_.Fail("its meshes take more than the " + std::to_string(budget_->limit() >> 20) +
                   " MiB budget for decoded assets");
      return false;
    }
    std::vector<std::uint32_t> indices;
    if (p.indices >= 0) {
      auto read = reader_.Indices(p.indices);
      if (!read) return false;
      indices = std::move(*read);
    } else {
      indices.resize(count);
      for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
    }
    if (indices.size() % 3 != 0)
      return reader_.Fail("a primitive's index count is not a multiple of 3"), false;
    for (std::uint32_t i : indices)
      if (i >= count) return reader_.Fail("an index points past the vertices"), false;
    if (material_ < 0) material_ = p.material;

    // Normals go through the cofactor matrix (the inverse transpose up to scale); a mirroring
    // transform turns the triangles over.
    const auto at = [&](int column, int row) { return m[static_cast<std::size_t>(column * 4 + row)]; };
    const double det = at(0, 0) * (at(1, 1) * at(2, 2) - at(2, 1) * at(1, 2)) -
                       at(1, 0) * (at(0, 1) * at(2, 2) - at(2, 1) * at(0, 2)) +
                       at(2, 0) * (at(0, 1) * at(1, 2) - at(1, 1) * at(0, 2));
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
      const double x = (*positions)[i * 3], y = (*positions)[i * 3 + 1], z = (*positions)[i * 3 + 2];
      const double wx = at(0, 0) * x + at(1, 0) * y + at(2, 0) * z + at(3, 0);
      const double wy = at(0, 1) * x + at(1, 1) * y + at(2, 1) * z + at(3, 1);
      const double wz = at(0, 2) * x + at(1, 2) * y + at(2, 2) * z + at(3, 2);
      // glTF to the engine: the mirror through the XY plane.
      mesh_.vertices.push_back({static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(-wz)});
      Vector3 normal{0, 1, 0};
      if (normals) {
        const double nx = (*normals)[i * 3], ny = (*normals)[i * 3 + 1], nz = (*normals)[i * 3 + 2];
        // Cofactor rows: cross products of the matrix's columns.
        const double cx = (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) * nx +
                          (at(1, 2) * at(2, 0) - at(1, 0) * at(2, 2)) * ny +
                          (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0)) * nz;
        const double cy = (at(2, 1) * at(0, 2) - at(2, 2) * at(0, 1)) * nx +
                          (at(2, 2) * at(0, 0) - at(2, 0) * at(0, 2)) * ny +
                          (at(2, 0) * at(0, 1) - at(2, 1) * at(0, 0)) * nz;
        const double cz = (at(0, 1) * at(1, 2) - at(0, 2) * at(1, 1)) * nx +
                          (at(0, 2) * at(1, 0) - at(0, 0) * at(1, 2)) * ny +
                          (at(0, 0) * at(1, 1) - at(0, 1) * at(1, 0)) * nz;
        const double length = std::sqrt(cx * cx + cy * cy + cz * cz) * (det < 0 ? -1 : 1);
        if (length != 0 && std::isfinite(length))
          normal = {static_cast<float>(cx / length), static_cast<float>(cy / length),
                    static_cast<float>(-cz / length)};
      }
      mesh_.normals.push_back(normal);
      if (uvs)
        mesh_.uvs.push_back({static_cast<float>((*uvs)[i * 2]), static_cast<float>(1.0 - (*uvs)[i * 2 + 1])});
      else
        mesh_.uvs.push_back({0, 0});
    }
    // The mirror alone reverses the winding; a mirroring node transform reverses it once more.
    const bool keep = det < 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const std::uint32_t a = base + indices[i], b = base + indices[i + 1], c = base + indices[i + 2];
      if (keep)
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
      else
        mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
    }
    if (!std::isfinite(det)) return reader_.Fail("a node transform is not finite"), false;
    return true;
  }

  Reader& reader_;
  DecodeBudget* budget_;
  std::vector<bool> reached_;
  Mesh mesh_;
  // Index of the material in the model, or -1 as long as no primitive has named one.
  int material_ = -1;
};

// The material's picture is moved out of the model.
std::shared_ptr<Material> MaterialOf(tinygltf::Model& model, int index, const std::string& name) {
  auto material = std::make_shared<Material>();
  material->name = name;
  if (index < 0 || static_cast<std::size_t>(index) >= model.materials.size()) return material;
  const tinygltf::Material& m = model.materials[static_cast<std::size_t>(index)];
  const std::vector<double>& f = m.pbrMetallicRoughness.baseColorFactor;
  if (f.size() == 4) {
    material->color = {ToSrgb(f[0]), ToSrgb(f[1]), ToSrgb(f[2]),
                       static_cast<std::uint8_t>(std::lround(std::clamp(f[3], 0.0, 1.0) * 255))};
  }
  const int texture = m.pbrMetallicRoughness.baseColorTexture.index;
  if (texture >= 0 && static_cast<std::size_t>(texture) < model.textures.size()) {
    const int source = model.textures[static_cast<std::size_t>(texture)].source;
    if (source >= 0 && static_cast<std::size_t>(source) < model.images.size()) {
      tinygltf::Image& image = model.images[static_cast<std::size_t>(source)];
      if (image.width > 0 && image.height > 0 && image.component == 4 &&
          image.image.size() ==
              static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        auto t = std::make_shared<Texture>();
        t->name = image.name.empty() ? name : image.name;
        t->image.width = image.width;
        t->image.height = image.height;
        t->image.rgba = std::move(image.image);
        material->mainTexture = std::move(t);
      }
    }
  }
  return material;
}

}  // namespace

namespace {

std::shared_ptr<ObjectTemplate> Import(std::string_view glb, const std::string& name, DecodeBudget* budget,
                                       std::string* error) {
  const auto fail = [&](std::string why) -> std::shared_ptr<ObjectTemplate> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (glb.size() < 12 || glb.substr(0, 4) != "glTF") return fail("not a binary glTF (.glb) file");
  if (glb.size() > std::numeric_limits<unsigned int>::max()) return fail("the file is too large");
  std::string why;
  if (!CheckGlbLayout(glb, &why)) return fail(why);
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&LoadPngOnly, budget);
  loader.SetFsCallbacks(tinygltf::FsCallbacks{&NoFile, &SamePath, &NoRead, &NoWrite, nullptr});
  tinygltf::Model model;
  std::string err, warn;
  if (!loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(glb.data()),
                                   static_cast<unsigned int>(glb.size()), "")) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    return fail(err.empty() ? std::string("the glTF data cannot be read") : PlainText(err));
  }
  Reader reader(model);
  MeshBuilder builder(reader, budget);
  const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
  if (static_cast<std::size_t>(sceneIndex) < model.scenes.size()) {
    for (int node : model.scenes[static_cast<std::size_t>(sceneIndex)].nodes)
      if (!builder.AddNode(node, kIdentity, 0)) return fail(reader.error);
  } else {
    // No scene: every root node (one that is nobody's child).
    std::vector<bool> child(model.nodes.size(), false);
    for (const tinygltf::Node& n : model.nodes)
      for (int c : n.children)
        if (c >= 0 && static_cast<std::size_t>(c) < child.size()) child[static_cast<std::size_t>(c)] = true;
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
      if (!child[i] && !builder.AddNode(static_cast<int>(i), kIdentity, 0)) return fail(reader.error);
  }
  if (builder.mesh().indices.empty()) return fail("it holds no triangles");
  if (!builder.mesh().IsValid()) return fail("its mesh data is inconsistent");

  auto objectTemplate = ObjectTemplate::Create(name);
  auto mesh = std::make_shared<Mesh>(std::move(builder.mesh()));
  mesh->name = name;
  objectTemplate->root().AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  objectTemplate->root().AddComponent<MeshRenderer>().SetSharedMaterial(
      MaterialOf(model, builder.material(), name));
  return objectTemplate;
}

}  // namespace

std::shared_ptr<ObjectTemplate> ImportGlbTemplate(std::string_view glb, const std::string& name,
                                                  std::string* error, DecodeBudget* budget) {
  try {
    return Import(glb, name, budget, error);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    // The loader throws for some damaged files (std::out_of_range and the like).
    if (error) *error = std::string("the glTF data cannot be read (") + e.what() + ")";
    return nullptr;
  }
}

}  // namespace engine
