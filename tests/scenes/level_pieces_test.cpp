/*
 * Checks how built-in level pieces get texture coordinates and textured materials. WithSizedUvs is
 * tried first on plain meshes, then TexturedCopy on single templates, and finally
 * UseTexturedPieces on a whole set of surface lists. The later tests load or fill from the default
 * assets, so those are registered before a template is looked up. Templates and materials are
 * compared by pointer, because sharing one object, or not sharing it, is part of what is checked.
 */
#include "scenes/level_pieces.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/collider.h"
#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "physical/default_asset_paths.h"
#include "physical/default_assets.h"
#include "physical/meshes_3d_default_names.h"
#include "scenes/door_templates.h"

namespace Dreadmere::LevelPieces {
namespace {

using engine::Vector2;
using engine::Vector3;

// Registers the default assets before the load, because the lookup goes by path: the standard map
// folder with the piece's name appended.
std::shared_ptr<engine::ObjectTemplate> BuiltIn(const char* name) {
  DungeonGenerator::RegisterDefaultAssets();
  return engine::Resources::Load<engine::ObjectTemplate>(std::string(DungeonGenerator::kStandardMapFolder) +
                                                         name);
}

TEST(LevelPiecesTest, SizedUvsFollowTheFaceEachVertexLiesOn) {
  // A wall-like box: 0.2 thick, 2.5 high and 2.0 long along z. With a repeat size of 2, a point at
  // z = 1 gets u = 0.5.
  const auto box = engine::Mesh::Box({0.2f, 2.5f, 2.0f});
  const auto laid = WithSizedUvs(*box, 2.0f);
  // An assertion rather than an expectation, as the loop below indexes uvs by vertex.
  ASSERT_EQ(laid->uvs.size(), box->vertices.size());
  EXPECT_EQ(laid->vertices.size(), box->vertices.size());
  EXPECT_EQ(laid->indices, box->indices);
  for (std::size_t i = 0; i < laid->vertices.size(); ++i) {
    const Vector3 p = laid->vertices[i], n = laid->normals[i];
    const Vector2 uv = laid->uvs[i];
    // Up faces by x and z, faces across x by z and height, faces across z by x and height.
    const Vector2 expected = n.y != 0   ? Vector2{p.x / 2, p.z / 2}
                             : n.x != 0 ? Vector2{p.z / 2, p.y / 2}
                                        : Vector2{p.x / 2, p.y / 2};
    EXPECT_FLOAT_EQ(uv.x, expected.x) << i;
    EXPECT_FLOAT_EQ(uv.y, expected.y) << i;
  }
  // The long side of the wall spans one repeat, so the next wall continues the pattern.
  float lowest = 1e9f, highest = -1e9f;
  // Only the face towards +x is measured. Its z runs over 2 units, so u spans 2 / 2 = 1.
  for (std::size_t i = 0; i < laid->vertices.size(); ++i)
    if (laid->normals[i].x > 0) {
      lowest = std::min(lowest, laid->uvs[i].x);
      highest = std::max(highest, laid->uvs[i].x);
    }
  EXPECT_FLOAT_EQ(highest - lowest, 1.0f);
}

// A repeat size of zero or below falls back to 1 unit, and a mesh without normals is laid out like
// an up face, by x and z. The vertex at x = 1 therefore gets u = 1 / 1 = 1, where dividing by -3
// would give -1/3.
TEST(LevelPiecesTest, SizedUvsWithoutASizeOrNormalsStillCoverEveryVertex) {
  engine::Mesh bare;
  bare.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  bare.indices = {0, 1, 2};
  for (float size : {0.0f, -3.0f}) {
    const auto laid = WithSizedUvs(bare, size);
    ASSERT_EQ(laid->uvs.size(), 3u);
    EXPECT_TRUE(laid->IsValid());
    EXPECT_FLOAT_EQ(laid->uvs[1].x, 1.0f);  // one repeat per unit, read as a floor
  }
}

TEST(LevelPiecesTest, TexturedCopyKeepsShapeAndCollidersAndLeavesTheBuiltInAlone) {
  const auto original = BuiltIn("DefaultCorridorWall");
  ASSERT_TRUE(original);
  auto material = std::make_shared<engine::Material>();
  material->mainTexture = std::make_shared<engine::Texture>();
  const auto copy = TexturedCopy(original, material, 2.0f);
  ASSERT_TRUE(copy);
  // The copy has to be a new template: writing the material into the shared built-in would change
  // it for its other users.
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->name(), original->name());
  const auto* from = original->root().GetComponent<engine::MeshFilter>();
  const auto* to = copy->root().GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(from && to);
  EXPECT_EQ(to->bounds().center, from->bounds().center);
  EXPECT_EQ(to->bounds().extents, from->bounds().extents);
  EXPECT_EQ(copy->root().GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
  EXPECT_NE(original->root().GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
  // Colliders are compared pairwise by index, so the copy must keep their order as well as their
  // number.
  const auto fromColliders = original->root().GetComponents<engine::BoxCollider>();
  const auto toColliders = copy->root().GetComponents<engine::BoxCollider>();
  ASSERT_EQ(toColliders.size(), fromColliders.size());
  // Without this, two empty lists would pass the loop below unchecked.
  ASSERT_FALSE(toColliders.empty());
  for (std::size_t i = 0; i < toColliders.size(); ++i) {
    EXPECT_EQ(toColliders[i]->center, fromColliders[i]->center);
    EXPECT_EQ(toColliders[i]->size, fromColliders[i]->size);
  }
}

// Null in gives null out, and a door template comes back as the same pointer, so callers can pass
// such templates through without a check of their own.
TEST(LevelPiecesTest, TexturedCopyOfNothingOrOfAHierarchyIsTheOriginal) {
  EXPECT_EQ(TexturedCopy(nullptr, nullptr, 2.0f), nullptr);
  const auto door = DoorTemplates::KeyLockedDoor();
  EXPECT_EQ(TexturedCopy(door, nullptr, 2.0f), door);
}

TEST(LevelPiecesTest, EveryAbsentSurfaceListGetsOneTexturedPieceAndSetListsStay) {
  DungeonGenerator::RegisterDefaultAssets();
  DungeonGenerator::Meshes3DPhysicalMapBehaviour meshes;
  // Set before the call, so that the size check afterwards shows a list already present is not
  // replaced.
  meshes.doorVariations = DoorTemplates::CorridorDoors();
  UseTexturedPieces(meshes);
  EXPECT_EQ(meshes.doorVariations->size(), DoorTemplates::CorridorDoors().size());
  EXPECT_FALSE(meshes.roomDoorVariations);  // doors are the level's own templates
  EXPECT_FALSE(meshes.ladderVariations);    // one storey: no ladders to dress
  int textured = 0;
  for (const auto& entry : DungeonGenerator::Meshes3DDefaultNames()) {
    const auto& list = meshes.*entry.list;
    // Skips the door list set above and the lists left absent, so the count covers just the lists
    // filled by UseTexturedPieces.
    if (entry.list == &DungeonGenerator::Meshes3DPhysicalMapBehaviour::doorVariations || !list) continue;
    ASSERT_EQ(list->size(), 1u) << entry.standardMapName;
    const auto& choice = list->front();
    EXPECT_EQ(choice.weight, 1);
    ASSERT_TRUE(choice.choice) << entry.standardMapName;
    EXPECT_EQ(choice.choice->name(), entry.standardMapName);
    const auto* renderer = choice.choice->root().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial()) << entry.standardMapName;
    const auto texture = renderer->sharedMaterial()->mainTexture;
    ASSERT_TRUE(texture) << entry.standardMapName;
    EXPECT_FALSE(texture->image.Empty());
    const auto* filter = choice.choice->root().GetComponent<engine::MeshFilter>();
    EXPECT_EQ(filter->sharedMesh->uvs.size(), filter->sharedMesh->vertices.size());
    ++textured;
  }
  // Pins the number of filled lists. Adding or removing a surface entry in the names table changes
  // this number.
  EXPECT_EQ(textured, 33);

  // A second level shares the same pieces, so its batches share the same materials.
  DungeonGenerator::Meshes3DPhysicalMapBehaviour again;
  UseTexturedPieces(again);
  EXPECT_EQ(again.corridorWallVariations->front().choice, meshes.corridorWallVariations->front().choice);
}

}  // namespace
}  // namespace Dreadmere::LevelPieces
