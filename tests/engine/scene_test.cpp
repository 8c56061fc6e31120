/*
 * Tests how a Scene finds, deactivates and destroys objects. Ref handles show when something
 * counts as gone: Destroy leaves its target alive until the running or next Engine::Frame ends,
 * while DestroyImmediate takes effect before it returns. Memory is released by a frame in both
 * cases.
 */
#include "engine/scene.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace engine {
namespace {

struct Counter : ComponentOf<Counter> {
  int updates = 0;
  int destroys = 0;
  void Update() override { ++updates; }
  void OnDestroy() override { ++destroys; }
};

class SceneTest : public ::testing::Test {
 protected:
  Engine engine;
  // Bound to the engine's scene, so engine has to be declared first.
  Scene& scene = engine.scene();
};

TEST_F(SceneTest, LookupByNameAndTagSeesActiveObjectsInCreationOrder) {
  GameObject& a = scene.CreateObject("Skeleton");
  GameObject& b = scene.CreateObject("Skeleton");
  GameObject& c = scene.CreateObject("Other");
  a.SetTag("Enemy");
  b.SetTag("Enemy");
  c.SetTag("Enemy");
  EXPECT_EQ(scene.Find("Skeleton"), &a);
  EXPECT_EQ(scene.FindWithTag("Enemy"), &a);
  EXPECT_EQ(scene.FindAllWithTag("Enemy"), (std::vector<GameObject*>{&a, &b, &c}));
  // An inactive object drops out of lookup by name and by tag, so the second Skeleton now comes
  // first.
  a.SetActive(false);
  EXPECT_EQ(scene.Find("Skeleton"), &b);
  EXPECT_EQ(scene.FindAllWithTag("Enemy").size(), 2u);
  EXPECT_EQ(scene.FindWithTag("Nobody"), nullptr);
}

TEST_F(SceneTest, ActiveInHierarchyFollowsParents) {
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C");
  child.transform().SetParent(&parent.transform());
  parent.SetActive(false);
  // The child's own flag is untouched; only the combined state follows the parent. That is why
  // reactivating the parent is enough to bring the child back.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(SceneTest, DeferredDestructionHappensAtTheEndOfTheFrame) {
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C");
  child.transform().SetParent(&parent.transform());
  Counter& counter = child.AddComponent<Counter>();
  // Refs turn false when their target is destroyed, so they can be tested afterwards where the
  // plain references can't.
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> childRef = child;
  Ref<Counter> counterRef = counter;

  struct Destroyer : ComponentOf<Destroyer> {
    Ref<GameObject> target;
    bool sawTargetAfterDestroy = false;
    void Update() override {
      // The Ref guards the dereference, as the target may already be gone in a later update.
      if (target) {
        gameObject().scene()->Destroy(*target);
        sawTargetAfterDestroy = static_cast<bool>(target);  // still there until the frame ends
      }
    }
  };
  Destroyer& d = scene.CreateObject("D").AddComponent<Destroyer>();
  d.target = parentRef;
  engine.Frame(0.1f);
  EXPECT_TRUE(d.sawTargetAfterDestroy);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);  // children go with their parent
  EXPECT_FALSE(counterRef);
  // Only the object carrying Destroyer is left; parent and child are both gone.
  EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(SceneTest, ImmediateDestructionCallsOnDestroyAndDetaches) {
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C");
  child.transform().SetParent(&parent.transform());
  struct Probe : ComponentOf<Probe> {
    // The count lives in the test, so it stays readable after the component is freed.
    int* destroyed;
    explicit Probe(int* d) : destroyed(d) {}
    void OnDestroy() override { ++*destroyed; }
  };
  int destroyed = 0;
  child.AddComponent<Probe>(&destroyed);
  Ref<GameObject> childRef = child;
  scene.DestroyImmediate(child);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(childRef);
  // The parent must forget the child at once, or its child list would hold a destroyed object.
  EXPECT_EQ(parent.transform().childCount(), 0);
  EXPECT_EQ(scene.Find("C"), nullptr);
  engine.Frame(0.1f);  // frees the memory; nothing may touch it afterwards
  EXPECT_FALSE(childRef);
  // Still 1: freeing the memory later doesn't call OnDestroy a second time.
  EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
  GameObject& o = scene.CreateObject("O");
  Counter& c = o.AddComponent<Counter>();
  Ref<Counter> ref = c;
  scene.Destroy(c);
  // Destroying a component is deferred in the same way as destroying an object.
  EXPECT_TRUE(ref);
  engine.Frame(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.GetComponent<Counter>(), nullptr);
  EXPECT_NE(scene.Find("O"), nullptr);
}

}  // namespace
}  // namespace engine
