// The built map's glTF for engines that import it: the templates' collision boxes as
// OMI_physics_shape / OMI_physics_body (no node left empty for them), and flat maps lying in the
// ground plane (Y up) like the 3D maps.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/korvane/built_glb.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "engine/collider.h"
#include "engine/object_template.h"
#include "tests/tool/built_glb_support.h"

namespace korvane_tool {
namespace {

using nlohmann::json;

struct Export {
  json document;
  // Enabled 3D boxes of the templates of all pieces (their roots and children).
  std::size_t templateBoxes = 0;
  std::size_t pieces = 0;
};

std::size_t BoxesOf(const engine::GameObject& o) {
  std::size_t boxes = 0;
  for (const engine::BoxCollider* box : o.GetComponents<engine::BoxCollider>())
    if (box->enabled()) ++boxes;
  for (const engine::Transform* child : o.transform().children()) boxes += BoxesOf(child->gameObject());
  return boxes;
}

Export Built(const std::string& interpreter, const std::string& renderer, bool gpuInstancing = false) {
  Export result;
  ToolSettings settings =
      ParseSettings(glb_test::BuiltGlbSettingsText(interpreter, renderer), "built_glb_physics.json");
  RunDriverGeneration(
      settings, nullptr,
      [&](const BuiltMap& built, const VirtualGenerationResult&) {
        for (const auto& piece : built.pieces) {
          if (!piece.objectTemplate) continue;
          ++result.pieces;
          result.templateBoxes += BoxesOf(piece.objectTemplate->root());
        }
        std::ostringstream out;
        std::string error;
        EXPECT_TRUE(WriteBuiltGlb(built, out, &error, BuiltGlbOptions{gpuInstancing})) << error;
        result.document = glb_test::SplitGlb(out.str()).document;
      },
      PieceOutput::Records);
  return result;
}

bool Carries(const json& node, const char* role) {
  return node.contains("extensions") && node["extensions"].contains("OMI_physics_body") &&
         node["extensions"]["OMI_physics_body"].contains(role);
}

class BuiltGlbPhysicsTest : public ::testing::TestWithParam<glb_test::RendererCase> {};

TEST_P(BuiltGlbPhysicsTest, EveryTemplateBoxIsAColliderAndNoNodeIsEmpty) {
  const Export built = Built(GetParam().first, GetParam().second);
  ASSERT_GT(built.pieces, 20u);
  const json& nodes = built.document["nodes"];
  std::size_t colliders = 0;
  for (const json& node : nodes) {
    if (Carries(node, "collider")) ++colliders;
    if (Carries(node, "trigger")) ++colliders;
    const bool empty = !node.contains("mesh") && !node.contains("children") && !node.contains("extensions");
    // A tile whose pick gave no sprite is a piece all the same (its extras say which).
    if (empty && !node.contains("extras")) {
      EXPECT_EQ(node["name"], "DynamicMap") << node.dump();
    }
  }
  EXPECT_EQ(colliders, built.templateBoxes);
  if (built.templateBoxes > 0) {
    EXPECT_EQ(built.document["extensionsUsed"], json::array({"OMI_physics_body", "OMI_physics_shape"}));
    for (const json& shape : built.document["extensions"]["OMI_physics_shape"]["shapes"]) {
      EXPECT_EQ(shape["type"], "box");
      for (const json& extent : shape["box"]["size"]) EXPECT_GT(extent.get<double>(), 0.0);
    }
  }
  // The compact form has one node per drawn part, which cannot carry each piece's boxes.
  const Export compact = Built(GetParam().first, GetParam().second, true);
  EXPECT_EQ(compact.document["extensionsUsed"], json::array({"EXT_mesh_gpu_instancing"}));
}

INSTANTIATE_TEST_SUITE_P(AllRenderers, BuiltGlbPhysicsTest, ::testing::ValuesIn(glb_test::kEveryRenderer),
                         glb_test::RendererCaseName);

TEST(BuiltGlbPhysics, SectionWallsCarryTheirBoxesOnTheirOwnNodes) {
  const Export built = Built("Section", "TemplateSections");
  std::size_t walls = 0;
  for (const json& node : built.document["nodes"]) {
    const std::string name = node["name"];
    if (name.rfind("Wall", 0) != 0) continue;
    ++walls;
    EXPECT_TRUE(Carries(node, "collider")) << node.dump();
    EXPECT_TRUE(node.contains("translation")) << node.dump();
    EXPECT_FALSE(node.contains("children")) << node.dump();
  }
  EXPECT_GT(walls, 20u);
}

// A flat map's tiles face up: their quads (in the tile's XY plane) turned by the tile's rotation
// have a vertical normal, and the "Map" root is not turned, although the engine laid the map in
// its XY plane.
TEST(BuiltGlbPhysics, FlatMapsLieInTheGroundPlane) {
  for (const char* renderer : {"Sprites2D", "Templates2D"}) {
    SCOPED_TRACE(renderer);
    const Export built = Built("TileMap", renderer);
    const json& nodes = built.document["nodes"];
    ASSERT_EQ(nodes[0]["name"], "Map");
    EXPECT_FALSE(nodes[0].contains("rotation")) << nodes[0].dump();
    std::size_t tiles = 0;
    for (const json& node : nodes) {
      if (!node.contains("extras") || !node["extras"].contains("cellType") || !node.contains("rotation"))
        continue;
      const json& q = node["rotation"];
      const double x = q[0], y = q[1], z = q[2], w = q[3];
      // The third column of the rotation matrix: where the quad's normal (0, 0, ±1) goes.
      const double normalY = 2 * (y * z - x * w);
      EXPECT_NEAR(std::fabs(normalY), 1.0, 1e-5) << node.dump();
      ++tiles;
    }
    EXPECT_GT(tiles, 20u);
  }
}

}  // namespace
}  // namespace korvane_tool
