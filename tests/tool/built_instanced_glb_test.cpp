// The compact glTF export (--gpu-instancing) against the default one of the same build.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/korvane/built_glb.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "tests/tool/built_glb_support.h"

namespace korvane_tool {
namespace {

using nlohmann::json;

using Glb = glb_test::GlbChunks;

std::string SettingsText(const std::string& interpreter, const std::string& renderer) {
  return glb_test::BuiltGlbSettingsText(interpreter, renderer);
}
Glb Split(const std::string& glb) { return glb_test::SplitGlb(glb); }

// An accessor's values, with the component type and type it must have.
std::vector<float> Values(const Glb& glb, std::int64_t index, int componentType, const std::string& type) {
  const json& accessor = glb.document["accessors"].at(static_cast<std::size_t>(index));
  EXPECT_EQ(accessor["componentType"], componentType);
  EXPECT_EQ(accessor["type"], type);
  const json& view = glb.document["bufferViews"].at(accessor["bufferView"].get<std::size_t>());
  const std::size_t components = type == "SCALAR" ? 1 : static_cast<std::size_t>(type.back() - '0');
  const std::size_t n = accessor["count"].get<std::size_t>() * components;
  const std::size_t size = componentType == 5121 ? 1 : componentType == 5123 ? 2 : 4;
  EXPECT_EQ(view["byteLength"].get<std::size_t>(), n * size);
  const auto* data =
      reinterpret_cast<const unsigned char*>(glb.binary.data()) + view["byteOffset"].get<std::size_t>();
  std::vector<float> values;
  for (std::size_t i = 0; i < n; ++i) {
    if (size == 1) {
      values.push_back(data[i]);
    } else if (size == 2) {
      values.push_back(static_cast<float>(data[2 * i] | (data[2 * i + 1] << 8)));
    } else {
      float f;
      std::memcpy(&f, data + 4 * i, 4);
      values.push_back(f);
    }
  }
  return values;
}

// A piece as both exports show it: cell type, storey, grid x and y, orientation (empty names
// for a piece without them), and the mesh name.
using PieceKey = std::tuple<std::string, std::int64_t, std::int64_t, std::int64_t, std::string, std::string>;
// Its pose under its root: translation then rotation.
using Pose = std::array<float, 7>;

// The pieces of the default export: nodes of the roots' subtrees that show a mesh and are not
// the map's own objects (the markers, which carry no origin but have a name of their own).
std::map<PieceKey, std::vector<Pose>> NodePieces(const Glb& glb, const std::vector<std::string>& markers) {
  std::map<PieceKey, std::vector<Pose>> pieces;
  for (const json& node : glb.document["nodes"]) {
    if (!node.contains("mesh")) continue;
    const std::string name = node["name"];
    if (std::find(markers.begin(), markers.end(), name) != markers.end()) continue;
    PieceKey key{"", -1, -1,
                 -1, "", glb.document["meshes"][node["mesh"].get<std::size_t>()]["name"].get<std::string>()};
    if (node.contains("extras")) {
      const json& e = node["extras"];
      key = {e["cellType"], e["storey"], e["grid"][0], e["grid"][1], e["orientation"], std::get<5>(key)};
    }
    Pose pose{0, 0, 0, 0, 0, 0, 1};
    if (node.contains("translation"))
      for (std::size_t i = 0; i < 3; ++i) pose[i] = node["translation"][i].get<float>();
    if (node.contains("rotation"))
      for (std::size_t i = 0; i < 4; ++i) pose[3 + i] = node["rotation"][i].get<float>();
    EXPECT_FALSE(node.contains("scale")) << name;
    pieces[key].push_back(pose);
  }
  return pieces;
}

// The pieces of the compact export, from its part nodes' instances; *instances counts them.
std::map<PieceKey, std::vector<Pose>> InstancedPieces(const Glb& glb, std::size_t* instances) {
  std::map<PieceKey, std::vector<Pose>> pieces;
  *instances = 0;
  for (const json& node : glb.document["nodes"]) {
    if (!node.contains("extensions")) continue;
    EXPECT_FALSE(node.contains("translation") || node.contains("rotation") || node.contains("scale"));
    const json& attributes = node["extensions"]["EXT_mesh_gpu_instancing"]["attributes"];
    EXPECT_FALSE(attributes.contains("SCALE"));
    const std::vector<float> t = Values(glb, attributes["TRANSLATION"], 5126, "VEC3");
    const std::vector<float> r = Values(glb, attributes["ROTATION"], 5126, "VEC4");
    const std::size_t count = t.size() / 3;
    *instances += count;
    std::vector<float> cellType, orientation, storey, grid;
    const bool withOrigin = attributes.contains("_CELLTYPE");
    if (withOrigin) {
      cellType = Values(glb, attributes["_CELLTYPE"], 5121, "SCALAR");
      orientation = Values(glb, attributes["_ORIENTATION"], 5121, "SCALAR");
      storey = Values(glb, attributes["_STOREY"], 5123, "SCALAR");
      grid = Values(glb, attributes["_GRID"], 5123, "VEC2");
      EXPECT_EQ(cellType.size(), count);
      EXPECT_EQ(grid.size(), 2 * count);
    }
    const std::string mesh = glb.document["meshes"][node["mesh"].get<std::size_t>()]["name"];
    EXPECT_EQ(node["name"], mesh);
    for (std::size_t i = 0; i < count; ++i) {
      PieceKey key{"", -1, -1, -1, "", mesh};
      if (withOrigin)
        key = {node["extras"]["cellTypes"].at(static_cast<std::size_t>(cellType[i])),
               static_cast<std::int64_t>(storey[i]),
               static_cast<std::int64_t>(grid[2 * i]),
               static_cast<std::int64_t>(grid[2 * i + 1]),
               node["extras"]["orientations"].at(static_cast<std::size_t>(orientation[i])),
               mesh};
      Pose pose;
      for (std::size_t k = 0; k < 3; ++k) pose[k] = t[3 * i + k];
      for (std::size_t k = 0; k < 4; ++k) pose[3 + k] = r[4 * i + k];
      pieces[key].push_back(pose);
    }
  }
  return pieces;
}

class BuiltInstancedGlbTest : public ::testing::TestWithParam<glb_test::RendererCase> {};

TEST_P(BuiltInstancedGlbTest, InstancesShowEveryPieceWhereTheDefaultExportPutsIt) {
  ToolSettings settings = ParseSettings(SettingsText(GetParam().first, GetParam().second), "instanced.json");
  std::string nodes, instanced;
  std::size_t pieces = 0;
  std::vector<std::string> markers;
  RunDriverGeneration(
      settings, nullptr,
      [&](const BuiltMap& built, const VirtualGenerationResult&) {
        for (const auto& piece : built.pieces) pieces += piece.objectTemplate != nullptr;
        for (const engine::Transform* root : {built.map.staticMapTr.get(), built.map.dynamicMapTr.get()})
          if (root)
            for (const engine::Transform* child : root->children())
              markers.push_back(child->gameObject().name());
        for (const bool gpu : {false, true}) {
          std::ostringstream out;
          std::string error;
          EXPECT_TRUE(WriteBuiltGlb(built, out, &error, BuiltGlbOptions{gpu})) << error;
          (gpu ? instanced : nodes) = out.str();
        }
      },
      PieceOutput::Records);
  ASSERT_GT(pieces, 20u);
  const Glb byNodes = Split(nodes);
  const Glb byInstances = Split(instanced);
  EXPECT_EQ(byInstances.document["extensionsUsed"], json::array({"EXT_mesh_gpu_instancing"}));
  EXPECT_FALSE(byInstances.document.contains("extensionsRequired"));
  std::size_t instances = 0;
  const auto expected = NodePieces(byNodes, markers);
  const auto actual = InstancedPieces(byInstances, &instances);
  // Every piece's template draws one part here, but for a tile whose pick chose no sprite: the
  // default export shows it as a node without a mesh, the compact one leaves it out.
  std::size_t drawingNothing = 0;
  for (const json& node : byNodes.document["nodes"])
    if (node.contains("extras") && !node.contains("mesh") && !node.contains("children")) ++drawingNothing;
  EXPECT_LE(drawingNothing * 20, pieces);
  EXPECT_EQ(instances + drawingNothing, pieces);
  // Per piece (cell type, storey, grid, orientation and mesh), the same poses in the same order.
  EXPECT_EQ(actual, expected);
  std::size_t withOrigin = 0;
  for (const auto& [key, poses] : actual)
    if (!std::get<0>(key).empty()) withOrigin += poses.size();
  EXPECT_GT(withOrigin, pieces / 2);
  // The roots and markers stay nodes; the pieces are a few part nodes.
  EXPECT_LT(byInstances.document["nodes"].size() + pieces / 2, byNodes.document["nodes"].size());
}

INSTANTIATE_TEST_SUITE_P(AllRenderers, BuiltInstancedGlbTest, ::testing::ValuesIn(glb_test::kEveryRenderer),
                         glb_test::RendererCaseName);

}  // namespace
}  // namespace korvane_tool
