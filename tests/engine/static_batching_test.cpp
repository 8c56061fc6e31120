/*
 * Checks StaticBatching::Combine, which merges the static meshes below a root into one mesh per
 * material, held by new child objects of that root. Pieces are built with AddPiece, combined, and
 * then inspected for geometry, visibility and the mesh they now refer to. Merged pieces stay in
 * the scene with their renderers hidden and their original mesh kept aside, and a second Combine
 * finds nothing left to do.
 */
#include "engine/static_batching.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh_components.h"

namespace engine {
namespace {

// Builds a child with a mesh and a renderer. The parent is set before the position, and the
// position is in world space, so a piece at x = 14 under a root at x = 10 ends up 4 from that
// root.
GameObject& AddPiece(Scene& scene, Transform& parent, std::shared_ptr<Mesh> mesh, Vector3 at, bool isStatic) {
  GameObject& o = scene.CreateObject("Piece");
  o.transform().SetParent(&parent);
  o.transform().SetPosition(at);
  o.SetStatic(isStatic);
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  o.AddComponent<MeshRenderer>();
  return o;
}

TEST(StaticBatchingTest, MergesStaticMeshesInRootSpace) {
  Engine engine;
  Scene& scene = engine.scene();
  GameObject& root = scene.CreateObject("StaticMap");
  // Moves the root off the origin, so vertices left in world space would be 10 too far along x.
  root.transform().SetPosition({10, 0, 0});
  auto quad = Mesh::Quad(2, 2);
  GameObject& a = AddPiece(scene, root.transform(), quad, {10, 0, 0}, true);
  GameObject& b = AddPiece(scene, root.transform(), quad, {14, 0, 0}, true);
  b.transform().SetLocalEulerAngles({0, 90, 0});
  // Shares the quad and the root but isn't static, so it must come through untouched.
  GameObject& dynamic = AddPiece(scene, root.transform(), quad, {20, 0, 0}, false);

  GameObject* combined = StaticBatching::Combine(root);
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->transform().parent(), &root.transform());
  const Mesh& mesh = *combined->GetComponent<MeshFilter>()->sharedMesh;
  ASSERT_EQ(mesh.vertices.size(), 2 * quad->vertices.size());
  ASSERT_EQ(mesh.indices.size(), 2 * quad->indices.size());
  EXPECT_TRUE(mesh.IsValid());
  // a sits at the root's origin: its vertices are unchanged; b is 4 along x and turned.
  EXPECT_EQ(mesh.vertices[0], quad->vertices[0]);
  // The quad has four vertices, so index 4 is b's first. It is turned by b's rotation and then
  // moved 4 along x.
  EXPECT_NEAR(mesh.vertices[4].x, 4 + (Quaternion::Euler(0, 90, 0) * quad->vertices[0]).x, 1e-4);
  EXPECT_NEAR(mesh.vertices[4].z, (Quaternion::Euler(0, 90, 0) * quad->vertices[0]).z, 1e-4);
  // b's indices are raised by the number of vertices before them, here 4; otherwise its triangles
  // would point into a's vertices.
  EXPECT_EQ(mesh.indices[quad->indices.size()], quad->indices[0] + quad->vertices.size());
  // The combined object draws these pieces now, so leaving them visible would draw them twice.
  EXPECT_FALSE(a.GetComponent<MeshRenderer>()->visible());
  EXPECT_FALSE(b.GetComponent<MeshRenderer>()->visible());
  EXPECT_TRUE(dynamic.GetComponent<MeshRenderer>()->visible());
  // a spans x -1..1; b, turned edge-on, sits at x = 4.
  EXPECT_NEAR(mesh.bounds().size().x, 5, 1e-4);
  // The piece's filter now refers to the batch, and the original stays available in unbatchedMesh.
  EXPECT_EQ(a.GetComponent<MeshFilter>()->sharedMesh.get(), &mesh);
  EXPECT_EQ(a.GetComponent<MeshFilter>()->unbatchedMesh, quad);
  EXPECT_EQ(dynamic.GetComponent<MeshFilter>()->sharedMesh, quad);
  // Batching again finds nothing new; the combined object can be found and destroyed.
  EXPECT_EQ(StaticBatching::Combine(root), nullptr);
  // The search meets a before the combined object, which was added after the pieces.
  EXPECT_EQ(root.GetComponentInChildren<MeshFilter>(), a.GetComponent<MeshFilter>());
  Ref<GameObject> ref = combined;
  scene.DestroyImmediate(*combined);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(a.IsAlive());
}

TEST(StaticBatchingTest, OneBatchPerMaterialKeepsEveryPieceLook) {
  Engine engine;
  Scene& scene = engine.scene();
  GameObject& root = scene.CreateObject("StaticMap");
  auto quad = Mesh::Quad(1, 1);
  auto box = Mesh::Box({1, 1, 1});
  auto stone = std::make_shared<Material>();
  stone->name = "Stone";
  auto wood = std::make_shared<Material>();
  wood->name = "Wood";
  GameObject& floorA = AddPiece(scene, root.transform(), quad, {0, 0, 0}, true);
  // The wooden door sits between the two stone floors, so batches have to be gathered by material
  // across the child order and not from neighbouring runs.
  GameObject& door = AddPiece(scene, root.transform(), box, {2, 0, 0}, true);
  GameObject& floorB = AddPiece(scene, root.transform(), quad, {4, 0, 0}, true);
  floorA.GetComponent<MeshRenderer>()->SetSharedMaterial(stone);
  door.GetComponent<MeshRenderer>()->SetSharedMaterial(wood);
  floorB.GetComponent<MeshRenderer>()->SetSharedMaterial(stone);

  GameObject* first = StaticBatching::Combine(root);
  ASSERT_NE(first, nullptr);
  // The returned holder is the batch of the first material met. Further holders get a number after
  // the same name, so the wood batch ends in " 1".
  EXPECT_EQ(first->name(), "Combined Mesh (root: StaticMap)");
  EXPECT_EQ(first->GetComponent<MeshRenderer>()->sharedMaterial(), stone);
  const Mesh& stoneBatch = *first->GetComponent<MeshFilter>()->sharedMesh;
  EXPECT_EQ(stoneBatch.vertices.size(), 2 * quad->vertices.size());
  EXPECT_EQ(floorA.GetComponent<MeshFilter>()->sharedMesh.get(), &stoneBatch);
  EXPECT_EQ(floorB.GetComponent<MeshFilter>()->sharedMesh.get(), &stoneBatch);

  Transform* second = root.transform().Find("Combined Mesh (root: StaticMap) 1");
  ASSERT_NE(second, nullptr);
  GameObject& woodHolder = second->gameObject();
  EXPECT_EQ(woodHolder.GetComponent<MeshRenderer>()->sharedMaterial(), wood);
  const Mesh& woodBatch = *woodHolder.GetComponent<MeshFilter>()->sharedMesh;
  // A batch of one piece is still made, with the box's own vertex count.
  EXPECT_EQ(woodBatch.vertices.size(), box->vertices.size());
  EXPECT_EQ(door.GetComponent<MeshFilter>()->sharedMesh.get(), &woodBatch);
  EXPECT_EQ(door.GetComponent<MeshFilter>()->unbatchedMesh, box);
  // The door's box sits 2 along x in the root's space.
  EXPECT_NEAR(woodBatch.bounds().center.x, 2, 1e-4);
  EXPECT_EQ(StaticBatching::Combine(root), nullptr);
}

TEST(StaticBatchingTest, NothingToMerge) {
  Engine engine;
  GameObject& root = engine.scene().CreateObject("Empty");
  EXPECT_EQ(StaticBatching::Combine(root), nullptr);
  // No empty holder object is left behind when there is nothing to merge.
  EXPECT_EQ(root.transform().childCount(), 0);
}

}  // namespace
}  // namespace engine
