/*
 * Tests the projection matrix by pushing points through it, and the choice of camera by building
 * small scenes and asking FindViewCamera. The choice has an order: an enabled first-person
 * player's view, then an active object called Main Camera, then an overview of the scene. Each
 * camera test removes or disables the preferred candidate to show which one comes next.
 */
#include "engine/desktop/view_camera.h"

#include <gtest/gtest.h>

#include "engine/character_controller_first_person.h"
#include "engine/game_object.h"
#include "engine/mesh_components.h"
#include "engine/transform.h"

namespace engine::desktop {
namespace {

// Multiplies the point, with w taken as 1, by the matrix and divides by the resulting w, so the
// visible range becomes -1 to 1 on each axis. The point must not give a w of 0.
Vector3 Project(const Matrix4x4& p, Vector3 v) {
  const float x = p.m[0][0] * v.x + p.m[0][1] * v.y + p.m[0][2] * v.z + p.m[0][3];
  const float y = p.m[1][0] * v.x + p.m[1][1] * v.y + p.m[1][2] * v.z + p.m[1][3];
  const float z = p.m[2][0] * v.x + p.m[2][1] * v.y + p.m[2][2] * v.z + p.m[2][3];
  const float w = p.m[3][0] * v.x + p.m[3][1] * v.y + p.m[3][2] * v.z + p.m[3][3];
  return {x / w, y / w, z / w};
}

TEST(PerspectiveProjectionTest, NearAndFarMapToTheDepthRangeAndTheFovToTheEdges) {
  const Matrix4x4 p = PerspectiveProjection(90, 2, 1, 100);
  EXPECT_NEAR(Project(p, {0, 0, 1}).z, -1, 1e-5);
  EXPECT_NEAR(Project(p, {0, 0, 100}).z, 1, 1e-4);
  // At 90 degrees the top edge at distance d is d up; the side edge is d * aspect across.
  EXPECT_NEAR(Project(p, {0, 10, 10}).y, 1, 1e-5);
  // At distance 10 the half height is 10, and aspect 2 makes the half width 20, so this point lies
  // exactly on the right edge.
  EXPECT_NEAR(Project(p, {20, 0, 10}).x, 1, 1e-5);
  // +X stays right and +Y up on the screen (left-handed, looking along +Z).
  EXPECT_GT(Project(p, {1, 1, 5}).x, 0);
  EXPECT_GT(Project(p, {1, 1, 5}).y, 0);
}

TEST(PerspectiveProjectionTest, NonsenseArgumentsStillGiveAFiniteMatrix) {
  // Zero field of view, negative aspect and equal near and far planes would each break a plain
  // formula, the last by a division by zero.
  const Matrix4x4 p = PerspectiveProjection(0, -1, 0, 0);
  for (const auto& row : p.m)
    for (float v : row) EXPECT_TRUE(std::isfinite(v));
}

TEST(ViewCameraTest, ThePlayersViewChildIsTheCamera) {
  Scene scene;
  GameObject& player = scene.CreateObject("Player");
  player.transform().SetPosition({3, 0, 4});
  GameObject& eyes = scene.CreateObject("Camera");
  eyes.transform().SetParent(&player.transform(), false);
  eyes.transform().SetLocalPosition({0, 1.5f, 0});
  player.AddComponent<FirstPersonController>().view = Ref<GameObject>(&eyes);
  // A decoy far away: if it won over the player, the position check below would show it.
  scene.CreateObject("Main Camera").transform().SetPosition({100, 100, 100});

  const ViewCamera c = FindViewCamera(scene);
  EXPECT_TRUE(c.firstPerson);
  EXPECT_EQ(c.position, Vector3(3, 1.5f, 4));
  // The eye stands at z = 4, so a point at z = 9 is 5 in front of it.
  EXPECT_NEAR(c.worldToView.MultiplyPoint({3, 1.5f, 9}).z, 5, 1e-5);  // looks along +Z
}

TEST(ViewCameraTest, WithoutAPlayerTheMainCameraThenAnOverview) {
  Scene scene;
  GameObject& wall = scene.CreateObject("Wall");
  wall.transform().SetPosition({10, 0, 10});
  wall.AddComponent<MeshRenderer>();
  const ViewCamera overview = FindViewCamera(scene);
  EXPECT_FALSE(overview.firstPerson);
  // The wall is in front of the overview camera and below it.
  const Vector3 seen = overview.worldToView.MultiplyPoint({10, 0, 10});
  EXPECT_GT(seen.z, 0);
  // An x of 0 in view space means the wall is centred sideways.
  EXPECT_NEAR(seen.x, 0, 1e-4);

  GameObject& camera = scene.CreateObject("Main Camera");
  camera.transform().SetPosition({1, 2, 3});
  EXPECT_EQ(FindViewCamera(scene).position, Vector3(1, 2, 3));
  camera.SetActive(false);
  // An inactive Main Camera is passed over although it still exists.
  EXPECT_NE(FindViewCamera(scene).position, Vector3(1, 2, 3));
}

TEST(ViewCameraTest, ADisabledPlayerIsNoCamera) {
  Scene scene;
  GameObject& player = scene.CreateObject("Player");
  player.transform().SetPosition({5, 5, 5});
  player.AddComponent<FirstPersonController>().SetEnabled(false);
  EXPECT_FALSE(FindViewCamera(scene).firstPerson);
}

}  // namespace
}  // namespace engine::desktop
