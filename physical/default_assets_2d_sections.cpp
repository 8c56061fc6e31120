#include "physical/default_assets_2d_sections.h"

#include <vector>

#include "engine/collider.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "physical/default_assets_2d_looks.h"

namespace DungeonGenerator::default_assets_2d {

namespace {

// Size is the full extent along each axis, not half of it, and center is relative to the
// template's root.
struct Box {
  engine::Vector3 center;
  engine::Vector3 size;
};

void AppendBox(engine::Mesh& mesh, const Box& box) {
  const auto part = engine::Mesh::Box(box.size);
  // Must be read before the vertices are added: the part's indices count from 0 and have to be
  // shifted past the vertices already in the mesh.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const engine::Vector3& v : part->vertices) mesh.vertices.push_back(v + box.center);
  mesh.normals.insert(mesh.normals.end(), part->normals.begin(), part->normals.end());
  mesh.uvs.insert(mesh.uvs.end(), part->uvs.begin(), part->uvs.end());
  for (std::uint32_t index : part->indices) mesh.indices.push_back(first + index);
}

// One mesh for the whole section, so that its bounds give the tile size and wall height; the
// solid parts get a box shape each, on children standing at the part's centre (so that each
// shape is centred on its object, as exported physics shapes must be), so the floor can be found
// from above.
std::shared_ptr<engine::ObjectTemplate> Assemble(const std::string& name, const std::vector<Box>& solids,
                                                 const Box& floor, engine::Color32 color) {
  auto t = engine::ObjectTemplate::Create(name);
  engine::GameObject& root = t->root();
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name;
  AppendBox(*mesh, floor);
  for (const Box& solid : solids) AppendBox(*mesh, solid);
  root.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
  auto material = std::make_shared<engine::Material>();
  material->name = name + "Material";
  material->color = color;
  root.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  auto& floorShape = root.AddComponent<engine::BoxCollider>();
  floorShape.center = floor.center;
  floorShape.size = floor.size;
  int index = 0;
  for (const Box& solid : solids) {
    engine::GameObject& part = t->CreateChild(root, "Wall" + std::to_string(index++));
    part.transform().SetLocalPosition(solid.center);
    part.AddComponent<engine::BoxCollider>().size = solid.size;
  }
  return t;
}

}  // namespace

std::shared_ptr<engine::ObjectTemplate> MakeSection(const std::string& name, std::uint8_t openSides,
                                                    engine::Color32 color) {
  constexpr float half = kSectionTileSize * 0.5f;
  constexpr float thick = kSectionWallThickness;
  constexpr float wallY = kSectionWallHeight * 0.5f;
  const Box floor{{0, -kSectionFloorThickness * 0.5f, 0},
                  {kSectionTileSize, kSectionFloorThickness, kSectionTileSize}};
  std::vector<Box> solids;
  // Walls lie inside the tile: 2 - 0.2 puts the centre line at 1.8, so the outer face is flush
  // with the tile's border at 2.
  const float edge = half - thick * 0.5f;
  if (!(openSides & kNorth))
    solids.push_back({{0, wallY, edge}, {kSectionTileSize, kSectionWallHeight, thick}});
  if (!(openSides & kSouth))
    solids.push_back({{0, wallY, -edge}, {kSectionTileSize, kSectionWallHeight, thick}});
  if (!(openSides & kEast))
    solids.push_back({{edge, wallY, 0}, {thick, kSectionWallHeight, kSectionTileSize}});
  if (!(openSides & kWest))
    solids.push_back({{-edge, wallY, 0}, {thick, kSectionWallHeight, kSectionTileSize}});
  // A corner between two open sides still needs its post, or corridors would leak at junctions.
  const engine::Vector3 post{thick, kSectionWallHeight, thick};
  // A closed side needs no post, as its wall spans the full tile and fills both corners. Open to
  // North and East gives two walls and one post at (1.8, 1.8); open to North and South gives two
  // walls and no post.
  auto addPost = [&](std::uint8_t a, std::uint8_t b, float x, float z) {
    if ((openSides & a) && (openSides & b)) solids.push_back({{x, wallY, z}, post});
  };
  addPost(kNorth, kEast, edge, edge);
  addPost(kEast, kSouth, edge, -edge);
  addPost(kSouth, kWest, -edge, -edge);
  addPost(kWest, kNorth, -edge, edge);
  return Assemble(name, solids, floor, color);
}

std::shared_ptr<engine::ObjectTemplate> MakeSectionRock(const std::string& name, engine::Color32 color) {
  // The block is 3.2 high with its centre at 1.4, so it reaches from the underside of the floors
  // at -0.2 to the wall tops at 3.
  const float height = kSectionWallHeight + kSectionFloorThickness;
  const Box block{{0, height * 0.5f - kSectionFloorThickness, 0},
                  {kSectionTileSize, height, kSectionTileSize}};
  // The block is passed as the floor with no solids, so its collider lies on the root and there
  // are no children.
  return Assemble(name, {}, block, color);
}

}  // namespace DungeonGenerator::default_assets_2d
