// The worked example of docs/assets.md, built with real files: a Meshes3D map whose corridor
// floor (3 x 0.2 x 3, top at y = 0) and wall (0.3 x 3 x 3 standing on y = 0) are .glb templates
// of a manifest. The measured sizes set the grid: tileSize 3, wallHeight 3, storeys 4 apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

#include <unistd.h>

#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "engine/gltf/gltf_export.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "model/cell_type.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;

// A box template of the given size, its mesh moved by offset, written as a .glb.
void WriteBoxGlb(const fs::path& path, engine::Vector3 size, engine::Vector3 offset) {
  auto box = engine::ObjectTemplate::Create(path.stem().string());
  auto mesh = engine::Mesh::Box(size);
  for (engine::Vector3& v : mesh->vertices) v = v + offset;
  box->root().AddComponent<engine::MeshFilter>().sharedMesh = mesh;
  box->root().AddComponent<engine::MeshRenderer>();
  std::string glb, error;
  ASSERT_TRUE(engine::ExportGltfToMemory(box->root(), &glb, &error)) << error;
  std::ofstream(path, std::ios::binary) << glb;
}

TEST(AssetsWorkedExample, MeasuredTemplatesSetTheGrid) {
  const fs::path dir = fs::temp_directory_path() / ("korvane_worked_example_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  WriteBoxGlb(dir / "floor.glb", {3, 0.2f, 3}, {0, -0.1f, 0});
  WriteBoxGlb(dir / "wall.glb", {0.3f, 3, 3}, {0, 1.5f, 0});
  std::ofstream(dir / "assets.json") << R"({"templates": {"My/Floor": "floor.glb", "My/Wall": "wall.glb"}})";
  const std::string text = R"({"assets": "assets.json",
      "generator": {"MapWidth": 3, "MapHeight": 2, "seed": 3, "useSeed": true, "numberOfStoreys": 2,
                    "multiStorey": true, "mapDimensionsType": "THREE_DEE"},
      "virtualMapGenerator": {"kind": "Digging"},
      "interpreter": {"kind": "Standard", "useDirectionalFloors": false},
      "physicalMap": {"kind": "Meshes3D", "corridorFloorVariations": [{"choice": "My/Floor", "weight": 1}],
                      "corridorWallVariations": [{"choice": "My/Wall", "weight": 1}]}})";
  ToolSettings settings = ParseSettings(text, (dir / "settings.json").string());
  // Position of the piece of each type at each cell of each storey.
  using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t, DungeonGenerator::CellType>;
  std::map<Key, engine::Vector3> positions;
  RunDriverGeneration(
      settings, nullptr,
      [&](const BuiltMap& built, const VirtualGenerationResult&) {
        for (const auto& piece : built.pieces)
          if (piece.hasOrigin)
            positions[{piece.origin.storey, piece.origin.cell.x, piece.origin.cell.y, piece.cellType}] =
                piece.position;
      },
      PieceOutput::Records);
  fs::remove_all(dir);

  using DungeonGenerator::CellType;
  const auto expect = [&](Key key, engine::Vector3 expected) {
    const auto found = positions.find(key);
    ASSERT_NE(found, positions.end()) << "no piece at storey " << std::get<0>(key) << " cell ("
                                      << std::get<1>(key) << ", " << std::get<2>(key) << ")";
    EXPECT_NEAR(found->second.x, expected.x, 1e-5);
    EXPECT_NEAR(found->second.y, expected.y, 1e-5);
    EXPECT_NEAR(found->second.z, expected.z, 1e-5);
  };
  // The first floor position and the next one east; the west wall of the first; a column where
  // walls meet; the same cells a storey (3 + 1) higher.
  expect({0, 1, 1, CellType::CorridorFloor}, {1.5f, 0, 1.5f});
  expect({0, 3, 1, CellType::CorridorFloor}, {4.5f, 0, 1.5f});
  expect({0, 0, 1, CellType::CorridorWall}, {0, 0, 1.5f});
  expect({0, 4, 2, CellType::CorridorColumn}, {6, 0, 3});
  expect({1, 0, 1, CellType::CorridorWall}, {0, 4, 1.5f});
  expect({1, 4, 2, CellType::CorridorColumn}, {6, 4, 3});
}

}  // namespace
}  // namespace korvane_tool
