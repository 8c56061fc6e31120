/*
 * Exports one small map twice, once with a node per object and once with EXT_mesh_gpu_instancing,
 * reads both files back and checks that they draw the same meshes at the same world poses. The
 * fixture builds two templates and six placements, which the exporter pulls through the instance
 * list interface. Pose checks flatten each file into world matrices keyed by mesh name, so
 * differing node layouts can be compared. Further tests check the custom attributes per instance
 * and that values their component type cannot hold make the export fail.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "engine/gltf/gltf_export.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/scene.h"

namespace engine {
namespace {

using Matrix = std::array<double, 16>;  // column-major, as glTF's

// Returns a * b, so b acts on a point first and a second. The entry at column c and row r is at c
// * 4 + r; the sums build on the zeros that m{} sets.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
  return m;
}

// Builds translation * rotation * scale from a glTF node's arrays. An empty array means the
// property was left out, so it falls back to no offset, the identity quaternion or a scale of 1.
// The quaternion is in x, y, z, w order and must have unit length, since it is not normalized
// here.
Matrix Trs(const std::vector<double>& t, const std::vector<double>& q, const std::vector<double>& s) {
  const double x = q.empty() ? 0 : q[0], y = q.empty() ? 0 : q[1], z = q.empty() ? 0 : q[2],
               w = q.empty() ? 1 : q[3];
  const double sx = s.empty() ? 1 : s[0], sy = s.empty() ? 1 : s[1], sz = s.empty() ? 1 : s[2];
  Matrix m{1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),     0,
           2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),     0,
           2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y), 0,
           t.empty() ? 0 : t[0],    t.empty() ? 0 : t[1],    t.empty() ? 0 : t[2],    1};
  // Scaling the first three columns multiplies the rotation by the scale from the right, so scale
  // acts before rotation. The translation column is left as it is.
  for (int r = 0; r < 3; ++r) {
    m[0 * 4 + r] *= sx;
    m[1 * 4 + r] *= sy;
    m[2 * 4 + r] *= sz;
  }
  return m;
}

// A failed load is recorded but does not stop the test; the caller then gets whatever was parsed,
// and the range-checked lookups elsewhere throw on missing entries.
tinygltf::Model ReadBack(const std::string& glb) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string err, warn;
  EXPECT_TRUE(loader.LoadBinaryFromMemory(&model, &err, &warn,
                                          reinterpret_cast<const unsigned char*>(glb.data()),
                                          static_cast<unsigned int>(glb.size())))
      << err;
  return model;
}

// An accessor's values as numbers, whatever their component type.
std::vector<double> Values(const tinygltf::Model& model, int index) {
  const tinygltf::Accessor& a = model.accessors.at(static_cast<std::size_t>(index));
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(a.bufferView));
  // A GLB keeps its binary data in one chunk, hence buffer 0. Values are read one right after
  // another, without looking at the view's byteStride.
  const unsigned char* data = model.buffers.at(0).data.data() + view.byteOffset + a.byteOffset;
  const std::size_t n = a.count * static_cast<std::size_t>(tinygltf::GetNumComponentsInType(a.type));
  std::vector<double> values;
  for (std::size_t i = 0; i < n; ++i) {
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
      float f;
      // Copying the bytes avoids reading a float through a pointer that may not be aligned for
      // one.
      std::memcpy(&f, data + i * 4, 4);
      values.push_back(f);
    } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
      // glTF stores the low byte first: bytes 44 and 1 give 44 + 256 = 300.
      values.push_back(data[i * 2] | (data[i * 2 + 1] << 8));
    } else {
      EXPECT_EQ(a.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
      values.push_back(data[i]);
    }
  }
  return values;
}

// Group number at of n values each: at = 2 with n = 4 gives elements 8 to 11. The group must lie
// wholly inside values.
std::vector<double> Slice(const std::vector<double>& values, std::size_t at, std::size_t n) {
  return {values.begin() + static_cast<std::ptrdiff_t>(at * n),
          values.begin() + static_cast<std::ptrdiff_t>(at * n + n)};
}

struct Placement {
  const ObjectTemplate* objectTemplate = nullptr;
  Vector3 position;
  Vector3 euler;
  // The instance's custom attributes, when it has any.
  std::vector<std::int64_t> values;
};

class Placements : public GltfInstanceList {
 public:
  std::vector<Placement> placements;
  const GameObject* holder = nullptr;
  // The order and component counts here fix the layout of a placement's values: kind, two cell
  // numbers, depth, four integers in all.
  std::vector<GltfInstanceAttribute> attributes{{"_KIND", 1, GltfInstanceAttribute::Component::UnsignedByte},
                                                {"_CELL", 2, GltfInstanceAttribute::Component::UnsignedShort},
                                                {"_DEPTH", 1, GltfInstanceAttribute::Component::Float}};

  std::size_t InstanceCount(const GameObject& object) const override {
    // The holder is recognised by address; other objects report no instances.
    return &object == holder ? placements.size() : 0;
  }
  void GetInstance(const GameObject&, std::size_t index, GltfInstance& instance,
                   GltfExtras* extras) const override {
    const Placement& p = placements.at(index);
    // The pointer leads into the template, which must outlive the export; the fixture holds both
    // templates for that.
    instance.source = &p.objectTemplate->root();
    instance.name = "Piece";
    instance.localPosition = p.position;
    instance.localRotation = Quaternion::Euler(p.euler);
    // Position and rotation come from the placement but scale comes from the template root. This
    // is how the pillar's scale of 2 reaches its instances, while the box keeps 1.
    instance.localScale = instance.source->transform().localScale();
    // The exporter may ask for an instance without wanting its extras, so the pointer can be null.
    if (extras) extras->Add("index", static_cast<std::int64_t>(index));
  }
  std::span<const GltfInstanceAttribute> InstanceAttributes() const override { return attributes; }
  bool GetInstanceAttributes(const GameObject&, std::size_t index,
                             std::span<std::int64_t> values) const override {
    const Placement& p = placements.at(index);
    // False marks an instance without attributes. The tests expect such instances in part nodes of
    // their own, apart from those with attributes.
    if (p.values.empty()) return false;
    // The span must have room for all the values; the fixture and the tests give four, matching
    // the declared components.
    std::copy(p.values.begin(), p.values.end(), values.begin());
    return true;
  }
  void GetInstanceGroupExtras(const GameObject&, GltfExtras& extras) const override {
    const std::array<std::string_view, 2> kinds{"a", "b"};
    extras.Add("kinds", kinds);
  }
};

// A turned, scaled pillar with a cap and a knob below it, and a plain box; placed under a
// holder that stands apart from the root.
class GlbGpuInstancingTest : public ::testing::Test {
 protected:
  GlbGpuInstancingTest() {
    GameObject& root = pillar->root();
    // The cap and the knob inherit this scale, so all three parts of the pillar need a SCALE
    // attribute.
    root.transform().SetLocalScale({2, 2, 2});
    root.AddComponent<MeshFilter>().sharedMesh = Named(Mesh::Box({1, 1, 1}), "PillarBody");
    root.AddComponent<MeshRenderer>();
    GameObject& cap = pillar->CreateChild(root, "Cap");
    cap.transform().SetLocalPosition({0, 1, 0.5f});
    cap.transform().SetLocalEulerAngles({90, 30, 0});
    cap.AddComponent<MeshFilter>().sharedMesh = Named(Mesh::Quad(1, 1), "CapQuad");
    cap.AddComponent<MeshRenderer>();
    GameObject& knob = pillar->CreateChild(cap, "Knob");
    knob.transform().SetLocalPosition({0.5f, 0, 0.25f});
    // The uneven scale is on the leaf, and everything above it is scaled evenly. The knob's
    // combined pose therefore has no shear and can still be written as one translation, rotation
    // and scale.
    knob.transform().SetLocalScale({1, 1, 3});
    knob.AddComponent<MeshFilter>().sharedMesh = Named(Mesh::Box({0.1f, 0.1f, 0.1f}), "KnobBox");
    knob.AddComponent<MeshRenderer>();
    box->root().AddComponent<MeshFilter>().sharedMesh = Named(Mesh::Box({1, 1, 1}), "PlainBox");
    box->root().AddComponent<MeshRenderer>();

    map = &scene.CreateObject("Map");
    GameObject& holder = scene.CreateObject("Holder");
    holder.transform().SetParent(&map->transform(), false);
    holder.transform().SetLocalPosition({0, 0, 4});
    // An ordinary child beside the instances, to show that the holder's real children are still
    // exported, after the part nodes.
    GameObject& marker = scene.CreateObject("Marker");
    marker.transform().SetParent(&holder.transform(), false);
    list.holder = &holder;
    // Placements 2 and 5 are boxes; 0, 1, 3 and 4 are pillars.
    for (int i = 0; i < 6; ++i) {
      Placement p;
      p.objectTemplate = i % 3 == 2 ? box.get() : pillar.get();
      p.position = {static_cast<float>(i), 0.5f, -2.0f * static_cast<float>(i)};
      // Each placement turns 45 degrees further about y, and number 4 is tilted about z too, so
      // its rotation is about more than one axis.
      p.euler = {0, 45.0f * static_cast<float>(i), i == 4 ? 10.0f : 0.0f};
      // Number 3 stays without values and so needs separate part nodes. Number 4, for instance,
      // gets {0, 304, 7, 4000}; the second value is too large for a byte, so cells really need
      // their 16 bits.
      if (i != 3) p.values = {i % 2, 300 + i, 7, 1000 * i};
      list.placements.push_back(p);
    }
  }

  std::string Export(bool gpuInstancing, std::string* error = nullptr) {
    GltfExportOptions options;
    options.instances = &list;
    options.gpuInstancing = gpuInstancing;
    std::string glb, reason;
    const bool written = ExportGltfToMemory(*map, &glb, &reason, options);
    // A caller that passes error expects a failure and judges it itself; otherwise a failed export
    // fails the test here, with the exporter's reason.
    if (error)
      *error = reason;
    else
      EXPECT_TRUE(written) << reason;
    return written ? glb : std::string();
  }

  std::shared_ptr<ObjectTemplate> pillar = ObjectTemplate::Create("Pillar");
  std::shared_ptr<ObjectTemplate> box = ObjectTemplate::Create("Box");
  // Sets the name through the pointer and hands the mesh back, so it can be named within an
  // assignment. The tests tell parts apart by these names.
  template <class M>
  static M Named(M mesh, const char* name) {
    mesh->name = name;
    return mesh;
  }

  Scene scene;
  GameObject* map = nullptr;
  Placements list;
};

// World matrices of every node with a mesh, by mesh name; each instance of a part node counted.
std::multimap<std::string, Matrix> DrawnPoses(const tinygltf::Model& model) {
  std::multimap<std::string, Matrix> poses;
  // Walks the tree with a stack of node index and parent world matrix, starting at the scene's
  // first root with the identity, which is what Trs gives for empty arrays.
  std::vector<std::pair<int, Matrix>> pending{{model.scenes.at(0).nodes.at(0), Trs({}, {}, {})}};
  while (!pending.empty()) {
    // Taken by value, because pop_back destroys the stack entry.
    const auto [index, parent] = pending.back();
    pending.pop_back();
    const tinygltf::Node& node = model.nodes.at(static_cast<std::size_t>(index));
    const Matrix world = Multiply(parent, Trs(node.translation, node.rotation, node.scale));
    // Children are queued before the mesh test below, so nodes without a mesh still pass their
    // transform down.
    for (int child : node.children) pending.emplace_back(child, world);
    if (node.mesh < 0) continue;
    const std::string& name = model.meshes.at(static_cast<std::size_t>(node.mesh)).name;
    const auto extension = node.extensions.find("EXT_mesh_gpu_instancing");
    if (extension == node.extensions.end()) {
      poses.emplace(name, world);
      continue;
    }
    const tinygltf::Value& attributes = extension->second.Get("attributes");
    const std::vector<double> t = Values(model, attributes.Get("TRANSLATION").GetNumberAsInt());
    const std::vector<double> r = Values(model, attributes.Get("ROTATION").GetNumberAsInt());
    std::vector<double> s;
    // SCALE may be left out; the empty array then makes Trs use 1. TRANSLATION and ROTATION are
    // taken to be present.
    if (attributes.Has("SCALE")) s = Values(model, attributes.Get("SCALE").GetNumberAsInt());
    // Three numbers per translation give the instance count. An instance's pose is relative to its
    // node, so it is multiplied in after the node's world matrix.
    for (std::size_t i = 0; i < t.size() / 3; ++i)
      poses.emplace(name,
                    Multiply(world, Trs(Slice(t, i, 3), Slice(r, i, 4), s.empty() ? s : Slice(s, i, 3))));
  }
  return poses;
}

TEST_F(GlbGpuInstancingTest, PartsDrawEveryInstanceWhereItsNodesWouldStand) {
  const tinygltf::Model nodes = ReadBack(Export(false));
  const tinygltf::Model instanced = ReadBack(Export(true));
  // Listed as used but not as required, so a reader without the extension may still open the file.
  EXPECT_EQ(instanced.extensionsUsed, std::vector<std::string>{"EXT_mesh_gpu_instancing"});
  EXPECT_TRUE(instanced.extensionsRequired.empty());
  EXPECT_TRUE(nodes.extensionsUsed.empty());
  const auto expected = DrawnPoses(nodes);
  const auto actual = DrawnPoses(instanced);
  // Two boxes of one part and four pillars of three parts: 14 poses.
  ASSERT_EQ(expected.size(), 2u * 1 + 4u * 3);
  ASSERT_EQ(actual.size(), expected.size());
  // Every drawn pose of the nodes is drawn by one instance of the same mesh.
  std::vector<bool> used(actual.size(), false);
  // Takes the first unused pose of the same mesh that is close enough. Marking it as used keeps
  // one instance from standing in for two nodes; with equal sizes, a full match also means that no
  // instance is left over.
  for (const auto& [mesh, pose] : expected) {
    bool matched = false;
    std::size_t i = 0;
    // The index i moves with the iterator, even past skipped entries, so used[i] belongs to the
    // pose at a.
    for (auto a = actual.begin(); a != actual.end() && !matched; ++a, ++i) {
      if (used[i] || a->first != mesh) continue;
      bool near = true;
      // The files reach a pose through different products of rounded numbers, so the entries need
      // only agree to within 1e-5.
      for (std::size_t k = 0; k < 16; ++k) near = near && std::abs(pose[k] - a->second[k]) < 1e-5;
      if (near) used[i] = matched = true;
    }
    EXPECT_TRUE(matched) << mesh;
  }
  // Map, Holder, the part nodes (the pillar's three and the box's with attributes, then the
  // pillar's three again for the placement without), the marker.
  std::vector<std::string> names;
  for (const tinygltf::Node& node : instanced.nodes) names.push_back(node.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Map", "Holder", "PillarBody", "CapQuad", "KnobBox", "PlainBox",
                                             "PillarBody", "CapQuad", "KnobBox", "Marker"}));
  // Seven part nodes and the marker.
  EXPECT_EQ(instanced.nodes[1].children.size(), 8u);
  // Nodes 2 to 8 are the part nodes. A part's offset inside its template is already in the
  // instance poses, so the node must add none of its own.
  for (std::size_t i = 2; i < 9; ++i) {
    EXPECT_TRUE(instanced.nodes[i].translation.empty());
    EXPECT_TRUE(instanced.nodes[i].rotation.empty());
  }
}

TEST_F(GlbGpuInstancingTest, CustomAttributesKeepTheirTypesAndScaleIsWrittenOnlyWhenNeeded) {
  const tinygltf::Model model = ReadBack(Export(true));
  std::size_t withAttributes = 0, instances = 0;
  for (const tinygltf::Node& node : model.nodes) {
    if (node.mesh < 0) continue;
    const tinygltf::Value& attributes = node.extensions.at("EXT_mesh_gpu_instancing").Get("attributes");
    const int translations = attributes.Get("TRANSLATION").GetNumberAsInt();
    const std::size_t count = model.accessors.at(static_cast<std::size_t>(translations)).count;
    instances += count;
    // Only the pillar's parts are scaled (by the template root's scale of two).
    const std::string& mesh = model.meshes.at(static_cast<std::size_t>(node.mesh)).name;
    EXPECT_EQ(attributes.Has("SCALE"), mesh != "PlainBox") << mesh;
    // Only the nodes for placement 3 lack the custom attributes; they hold a single instance and
    // no group extras.
    if (!attributes.Has("_KIND")) {
      EXPECT_FALSE(node.extras.Has("kinds"));
      EXPECT_EQ(count, 1u);
      continue;
    }
    ++withAttributes;
    EXPECT_EQ(node.extras.Get("kinds").ArrayLen(), 2u);
    const std::map<std::string, std::pair<int, std::string>> expected{
        {"_KIND", {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, "SCALAR"}},
        {"_CELL", {TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, "VEC2"}},
        {"_DEPTH", {TINYGLTF_COMPONENT_TYPE_FLOAT, "SCALAR"}}};
    for (const auto& [name, type] : expected) {
      const tinygltf::Accessor& a =
          model.accessors.at(static_cast<std::size_t>(attributes.Get(name).GetNumberAsInt()));
      EXPECT_EQ(a.componentType, type.first) << name;
      EXPECT_EQ(tinygltf::GetNumComponentsInType(a.type), type.second == "VEC2" ? 2 : 1) << name;
      EXPECT_EQ(a.count, count) << name;
    }
    // The values of each instance, in placement order of the ones showing this part.
    const std::vector<double> kind = Values(model, attributes.Get("_KIND").GetNumberAsInt());
    const std::vector<double> cell = Values(model, attributes.Get("_CELL").GetNumberAsInt());
    const std::vector<double> depth = Values(model, attributes.Get("_DEPTH").GetNumberAsInt());
    std::vector<std::vector<double>> seen, placed;
    // Puts the separate attribute arrays back into one row per instance, in the order of
    // Placement::values; cell takes two entries per instance.
    for (std::size_t i = 0; i < count; ++i) seen.push_back({kind[i], cell[2 * i], cell[2 * i + 1], depth[i]});
    const bool isBox = mesh == "PlainBox";
    for (std::size_t i = 0; i < list.placements.size(); ++i) {
      const Placement& p = list.placements[i];
      // Skips the placement without values and those of the other template. For the box this
      // leaves 2 and 5: {0, 302, 7, 2000} and {1, 305, 7, 5000}.
      if (p.values.empty() || (p.objectTemplate == box.get()) != isBox) continue;
      placed.push_back(std::vector<double>(p.values.begin(), p.values.end()));
    }
    EXPECT_EQ(seen, placed) << mesh;
  }
  // The pillar's three parts and the box's one. The nodes without attributes count only towards
  // the instances: 3 * 3 + 2 + 3 = 14.
  EXPECT_EQ(withAttributes, 4u);
  EXPECT_EQ(instances, 2u * 1 + 4u * 3);
}

TEST_F(GlbGpuInstancingTest, AValueOutsideItsComponentTypeFailsNamingTheAttribute) {
  // One above the largest unsigned byte. Each case replaces the whole row, so the previous bad
  // value cannot be the one reported.
  list.placements[1].values = {256, 1, 1, 0};
  std::string error;
  EXPECT_EQ(Export(true, &error), "");
  EXPECT_NE(error.find("_KIND"), std::string::npos) << error;
  list.placements[1].values = {1, 1, -1, 0};
  EXPECT_EQ(Export(true, &error), "");
  EXPECT_NE(error.find("_CELL"), std::string::npos) << error;
  // 16777217 is the first whole number a 32-bit float cannot hold, so writing it would silently
  // change it.
  list.placements[1].values = {1, 1, 1, (std::int64_t{1} << 24) + 1};
  EXPECT_EQ(Export(true, &error), "");
  EXPECT_NE(error.find("_DEPTH"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
