/*
 * Builds object templates out of axis-aligned boxes whose sizes come from the shared dimensions.
 * Most builders only work out box corners around the piece's floor point and pass them to
 * MakePiece, which joins them into one mesh, gives it a single-colour material and, for solid
 * pieces, adds colliders. The 2D player is assembled separately because it needs a flat quad, a
 * tag and a 2D collider. Each call makes a new template, and nothing is registered here.
 */
#include "physical/default_asset_pieces.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "physical/default_asset_dimensions.h"

namespace DungeonGenerator::default_assets {

namespace {

using engine::Vector3;

// Opposite corners in the piece's local space. Each min coordinate must lie below its max, since
// the size is taken as max - min.
struct Box {
  Vector3 min;
  Vector3 max;
};

// One mesh of axis-aligned boxes, so that the piece's own mesh bounds are its full extent.
std::shared_ptr<engine::Mesh> MeshOfBoxes(const std::string& name, const std::vector<Box>& boxes) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name;
  for (const Box& box : boxes) {
    const auto part = engine::Mesh::Box(box.max - box.min);
    const Vector3 centre = (box.min + box.max) * 0.5f;
    // Taken before this box's vertices are appended: if the earlier boxes left n vertices, index 0
    // of this part becomes n. Read any later, the triangles would point past their own corners.
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (const Vector3& v : part->vertices) mesh->vertices.push_back(v + centre);
    // Normals and uvs are appended in the same box order as the vertices, so that entry i of each
    // list describes the same vertex.
    mesh->normals.insert(mesh->normals.end(), part->normals.begin(), part->normals.end());
    mesh->uvs.insert(mesh->uvs.end(), part->uvs.begin(), part->uvs.end());
    for (std::uint32_t i : part->indices) mesh->indices.push_back(base + i);
  }
  return mesh;
}

// The name is given to the template, its mesh and its material alike. The material is new for each
// piece, so recolouring one does not affect another.
std::shared_ptr<engine::ObjectTemplate> MakePiece(const std::string& name, engine::Color32 color,
                                                  const std::vector<Box>& boxes, bool solid) {
  auto pieceTemplate = engine::ObjectTemplate::Create(name);
  engine::GameObject& root = pieceTemplate->root();
  root.AddComponent<engine::MeshFilter>().sharedMesh = MeshOfBoxes(name, boxes);
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = color;
  root.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
  if (solid) {
    // One collider per box rather than one around the whole piece, so stairs keep seven separate
    // steps instead of becoming a single solid block.
    for (const Box& box : boxes) {
      auto& collider = root.AddComponent<engine::BoxCollider>();
      collider.center = (box.min + box.max) * 0.5f;
      collider.size = box.max - box.min;
    }
  }
  return pieceTemplate;
}

constexpr float kHalfTile = kTileSize * 0.5f;

}  // namespace

// Spans x and z from -1 to 1 and y from -0.9 to 0, which puts the walking surface exactly at the
// piece's position.
std::shared_ptr<engine::ObjectTemplate> MakeFloor(const std::string& name, engine::Color32 color) {
  return MakePiece(name, color, {{{-kHalfTile, -kFloorThickness, -kHalfTile}, {kHalfTile, 0, kHalfTile}}},
                   true);
}

std::shared_ptr<engine::ObjectTemplate> MakeCeiling(const std::string& name, engine::Color32 color) {
  // Hangs below its point; turned over at wall height it lies on top of the walls.
  return MakePiece(name, color, {{{-kHalfTile, -kCeilingThickness, -kHalfTile}, {kHalfTile, 0, kHalfTile}}},
                   true);
}

std::shared_ptr<engine::ObjectTemplate> MakeWall(const std::string& name, engine::Color32 color) {
  // Half the thickness goes to each side of the passage line: x runs from -0.1 to 0.1, while z
  // covers the whole tile from -1 to 1.
  const float half = kWallThickness * 0.5f;
  return MakePiece(name, color, {{{-half, 0, -kHalfTile}, {half, kWallHeight, kHalfTile}}}, true);
}

std::shared_ptr<engine::ObjectTemplate> MakeColumn(const std::string& name, engine::Color32 color) {
  const float half = kWallThickness * 0.5f;
  return MakePiece(name, color, {{{-half, 0, -half}, {half, kWallHeight, half}}}, true);
}

std::shared_ptr<engine::ObjectTemplate> MakeDoor(const std::string& name, engine::Color32 color,
                                                 float length) {
  const float half = kDoorThickness * 0.5f;
  // The length is centred on the passage, so 1.8 gives z from -0.9 to 0.9.
  const float halfLength = length * 0.5f;
  return MakePiece(name, color, {{{-half, 0, -halfLength}, {half, kWallHeight, halfLength}}}, true);
}

std::shared_ptr<engine::ObjectTemplate> MakeBlock(const std::string& name, engine::Color32 color) {
  return MakePiece(name, color, {{{-kHalfTile, 0, -kHalfTile}, {kHalfTile, kWallHeight, kHalfTile}}}, true);
}

std::shared_ptr<engine::ObjectTemplate> MakeLadder(const std::string& name, engine::Color32 color) {
  // Climbed, not walked into: no collider, so the player can enter the shaft.
  constexpr float rail = 0.08f;
  constexpr float halfWidth = kLadderWidth * 0.5f;
  constexpr int rungs = 10;
  // The rails lie inside the ladder's width, at z -0.4 to -0.32 and 0.32 to 0.4, and rise the full
  // 3.5 of a storey.
  std::vector<Box> boxes = {{{-rail, 0, -halfWidth}, {rail, kStoreyHeight, -halfWidth + rail}},
                            {{-rail, 0, halfWidth - rail}, {rail, kStoreyHeight, halfWidth}}};
  for (int i = 1; i <= rungs; ++i) {
    // Dividing by rungs + 1 leaves equal gaps at both ends: the rungs sit about 0.318 apart, from
    // 0.318 up to 3.18, with none at floor level or at the very top.
    const float y = kStoreyHeight * static_cast<float>(i) / static_cast<float>(rungs + 1);
    boxes.push_back({{-rail * 0.5f, y - rail * 0.5f, -halfWidth}, {rail * 0.5f, y + rail * 0.5f, halfWidth}});
  }
  return MakePiece(name, color, boxes, false);
}

std::shared_ptr<engine::ObjectTemplate> MakeStairs(const std::string& name, engine::Color32 color) {
  // From the near edge of this tile to the far edge of the next one towards +x.
  const float run = kTileSize * 2.0f / static_cast<float>(kStairSteps);
  // Seven steps share a storey of 3.5, so each rises 0.5.
  const float rise = kStoreyHeight / static_cast<float>(kStairSteps);
  std::vector<Box> steps;
  for (int i = 0; i < kStairSteps; ++i) {
    const float x0 = -kHalfTile + run * static_cast<float>(i);
    // Every step is a column standing on the floor, so no gap opens beneath it. The first covers x
    // from -1 to about -0.43 at height 0.5; the last ends at x = 3 with its top at 3.5, level with
    // the next storey.
    steps.push_back({{x0, 0, -kHalfTile}, {x0 + run, rise * static_cast<float>(i + 1), kHalfTile}});
  }
  return MakePiece(name, color, steps, true);
}

std::shared_ptr<engine::ObjectTemplate> MakeMarker(const std::string& name, engine::Color32 color) {
  const float half = kMarkerSize * 0.5f;
  return MakePiece(name, color, {{{-half, 0, -half}, {half, kMarkerHeight, half}}}, false);
}

std::shared_ptr<engine::ObjectTemplate> MakePlayer2D(const std::string& name, engine::Color32 color) {
  auto pieceTemplate = engine::ObjectTemplate::Create(name);
  engine::GameObject& root = pieceTemplate->root();
  root.SetTag("Player");
  // The quad and the 2D collider share the size 0.8, so the visible square matches the shape that
  // collides.
  root.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Quad(0.8f, 0.8f);
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = color;
  root.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
  root.AddComponent<engine::BoxCollider2D>().size = {0.8f, 0.8f};
  return pieceTemplate;
}

}  // namespace DungeonGenerator::default_assets
