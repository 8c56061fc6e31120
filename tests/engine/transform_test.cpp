/*
 * Checks Transform through small object trees: how local and world poses convert under a parent,
 * what SetParent keeps or refuses, which Euler angles read back, and how paths find children. Each
 * test gets a fresh engine and builds its objects in that engine's scene. Transforms are held by
 * reference while more objects are created, so the scene must not move existing ones.
 */
#include "engine/transform.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  // Must stay above scene, because members are initialised in declaration order and scene is bound
  // from engine.
  Engine engine;
  Scene& scene = engine.scene();
};

TEST_F(TransformTest, ChildWorldPoseComposesParent) {
  Transform& parent = scene.CreateObject("Parent").transform();
  parent.SetPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& child = scene.CreateObject("Child").transform();
  child.SetParent(&parent, false);
  child.SetLocalPosition({0, 0, 1});
  // The parent's quarter turn takes local +z to world +x, its scale doubles the 1 to 2, and its
  // position adds 10, giving 12.
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), Vector3::Right());
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
  ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
  // TransformVector applies the parent's scale, hence 2, while TransformDirection leaves it out.
  ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseByDefault) {
  Transform& a = scene.CreateObject("A").transform();
  a.SetPosition({1, 2, 3});
  a.SetLocalEulerAngles({0, 45, 0});
  Transform& b = scene.CreateObject("B").transform();
  b.SetPosition({5, 0, 0});
  b.SetLocalEulerAngles({30, 0, 0});
  const Vector3 worldPos = b.position();
  const Quaternion worldRot = b.rotation();
  b.SetParent(&a);
  ExpectNear(b.position(), worldPos);
  EXPECT_LT(Quaternion::Angle(b.rotation(), worldRot), 0.01f);
  EXPECT_EQ(b.parent(), &a);
  ASSERT_EQ(a.childCount(), 1);

  b.SetParent(nullptr);
  ExpectNear(b.position(), worldPos);
  // With worldPositionStays = false the local values stay instead.
  b.SetParent(&a, false);
  // Without a parent, b's local position was the world {5, 0, 0}; the same numbers now count in
  // a's space.
  ExpectNear(b.localPosition(), worldPos);
  ExpectNear(b.position(), a.TransformPoint(worldPos));
}

TEST_F(TransformTest, LastSetEulerAnglesStayReadable) {
  Transform& t = scene.CreateObject("Tile").transform();
  t.SetLocalEulerAngles({180, 270, 0});
  // Compared exactly, since one rotation has several Euler triples and angles derived from a
  // quaternion could come back as another one.
  EXPECT_EQ(t.localEulerAngles(), Vector3(180, 270, 0));
  // Re-parenting under an unrotated root keeps them too.
  Transform& root = scene.CreateObject("Root").transform();
  t.SetParent(&root);
  EXPECT_EQ(t.localEulerAngles(), Vector3(180, 270, 0));
  // A quaternion write switches to derived angles.
  t.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  ExpectNear(t.localEulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, RefusesCyclesAndLogs) {
  LogCapture log;
  Transform& a = scene.CreateObject("A").transform();
  Transform& b = scene.CreateObject("B").transform();
  b.SetParent(&a);
  a.SetParent(&b);
  a.SetParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "descendants"));
}

TEST_F(TransformTest, FindsChildrenByPath) {
  GameObject& root = scene.CreateObject("Map");
  GameObject& mid = scene.CreateObject("StaticMap");
  GameObject& leaf = scene.CreateObject("Wall");
  mid.transform().SetParent(&root.transform());
  leaf.transform().SetParent(&mid.transform());
  EXPECT_EQ(root.transform().Find("StaticMap/Wall"), &leaf.transform());
  // The path is matched from the direct children down, so a grandchild's bare name finds nothing.
  EXPECT_EQ(root.transform().Find("Wall"), nullptr);
  EXPECT_EQ(scene.Find("Map/StaticMap/Wall"), &leaf);
  EXPECT_EQ(&leaf.transform().root(), &root.transform());
}

}  // namespace
}  // namespace engine
