/*
 * Checks how BuildDrawList sorts a scene into opaque, blended and sprite entries, and what it
 * leaves out. Each scene test fills a Scene through Box, takes a view from Ahead and reads the
 * returned list, where an entry carries its object, its distance from the eye and its model
 * matrix. One test needs no scene and checks the translucency rule on a bare Material.
 */
#include "engine/desktop/draw_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/desktop/view_camera.h"
#include "engine/game_object.h"
#include "engine/quaternion.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine::desktop {
namespace {

std::shared_ptr<Material> Coloured(Color32 c) {
  auto m = std::make_shared<Material>();
  m->color = c;
  return m;
}

// The returned reference points at an object the scene owns, so it must not outlive the scene. A
// null material is passed on as it is, which is how a test gets a mesh with no material set.
GameObject& Box(Scene& scene, const char* name, Vector3 at, std::shared_ptr<Material> material) {
  GameObject& o = scene.CreateObject(name);
  o.transform().SetPosition(at);
  o.AddComponent<MeshFilter>().sharedMesh = Mesh::Box({0.5f, 0.5f, 0.5f});
  o.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
  return o;
}

// The eye at the origin looking along +Z.
DrawListView Ahead() {
  DrawListView view;
  view.camera = MakeViewCamera({0, 0, 0}, Quaternion::Identity());
  view.camera.firstPerson = true;
  return view;
}

TEST(DrawListTest, SeeThroughMaterialsAreBlendedAfterEverythingElseFromFarToNear) {
  Scene scene;
  Box(scene, "Wall", {0, 0, 8}, Coloured({200, 200, 200, 255}));
  // Alpha 110 puts this pane in the blended list. It is created before the far pane, so creation
  // order alone would give the wrong blending order.
  Box(scene, "Near pane", {0, 0, 1}, Coloured({200, 0, 0, 110}));  // as the hit flash
  Box(scene, "Far pane", {0, 0, 5}, Coloured({0, 0, 200, 60}));
  Box(scene, "Plain", {0.5f, 0, 3}, nullptr);  // no material: plain white, opaque
  const DrawList list = BuildDrawList(scene, Ahead());
  ASSERT_EQ(list.opaque.size(), 2u);
  // Wall at z = 8 comes before Plain at z = 3, so the opaque entries here keep creation order and
  // are not sorted near to far.
  EXPECT_EQ(list.opaque[0].object->name(), "Wall");
  EXPECT_EQ(list.opaque[1].object->name(), "Plain");
  ASSERT_EQ(list.blended.size(), 2u);
  EXPECT_EQ(list.blended[0].object->name(), "Far pane");
  EXPECT_EQ(list.blended[1].object->name(), "Near pane");
  EXPECT_GT(list.blended[0].distance, list.blended[1].distance);
}

TEST(DrawListTest, OnlyAnAlphaBelowFullMakesAMaterialSeeThrough) {
  Material m;
  EXPECT_FALSE(m.translucent());
  // 254 is the highest alpha that still counts as see-through, and 0 checks that a fully clear
  // material is not treated as opaque.
  m.color.a = 254;
  EXPECT_TRUE(m.translucent());
  m.color.a = 0;
  EXPECT_TRUE(m.translucent());
}

TEST(DrawListTest, MeshesBehindOrBesideTheViewAreCulledWhateverTheirMaterial) {
  Scene scene;
  Box(scene, "Behind", {0, 0, -4}, Coloured({255, 255, 255, 255}));
  Box(scene, "Behind pane", {0, 0, -4}, Coloured({255, 0, 0, 100}));
  Box(scene, "Beyond the fog", {0, 0, 60}, Coloured({255, 255, 255, 255}));
  DrawListView view = Ahead();
  // The box at z = 60 lies straight ahead, so only this limit of 23 can remove it; the two at z =
  // -4 go because they are behind the eye.
  view.farLimit = 23;
  const DrawList list = BuildDrawList(scene, view);
  EXPECT_TRUE(list.opaque.empty());
  EXPECT_TRUE(list.blended.empty());
  // Opaque and see-through meshes share one count: two behind the eye and one past the limit.
  EXPECT_EQ(list.culled, 3);
}

TEST(DrawListTest, AMeshDrawsWithItsObjectsOwnTurnWhileABillboardIgnoresIt) {
  Scene scene;
  GameObject& key = Box(scene, "Key", {0, 0, 3}, Coloured({250, 200, 50, 255}));
  GameObject& figure = scene.CreateObject("Figure");
  figure.transform().SetPosition({1, 0, 3});
  auto texture = std::make_shared<Texture>();
  texture->image = Image(4, 4, {255, 255, 255, 255});
  auto& sprite = figure.AddComponent<SpriteRenderer>();
  sprite.sprite = Sprite::FromTexture(texture, 4);
  sprite.billboard = true;

  // The first list is kept across the rotations below, so the comparison relies on its matrices
  // holding the values from when it was built.
  const DrawList before = BuildDrawList(scene, Ahead());
  key.transform().Rotate({90, 0, 0});
  figure.transform().Rotate({90, 0, 0});
  const DrawList after = BuildDrawList(scene, Ahead());
  ASSERT_EQ(before.opaque.size(), 1u);
  ASSERT_EQ(after.opaque.size(), 1u);
  ASSERT_EQ(before.sprites.size(), 1u);
  ASSERT_EQ(after.sprites.size(), 1u);
  // The key's turn shows; the billboard stays as it was, facing the eye.
  const Vector3 up0 = before.opaque[0].model.MultiplyVector({0, 1, 0});
  const Vector3 up1 = after.opaque[0].model.MultiplyVector({0, 1, 0});
  // A quarter turn about x carries the up vector from the y axis onto the z axis, which moves its
  // tip by the square root of 2, about 1.41. An ignored rotation would give 0.
  EXPECT_GT(Vector3::Distance(up0, up1), 1.0f);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(before.sprites[0].model.m[r][c], after.sprites[0].model.m[r][c], 1e-5);
}

}  // namespace
}  // namespace engine::desktop
