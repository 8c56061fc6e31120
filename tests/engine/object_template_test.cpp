/*
 * Tests object templates: trees of objects with components that can be built and inspected without
 * a scene, then copied into one. Instantiate clones the tree, and the clone's components get their
 * Awake while the template's do not. Component values are copied, whereas a mesh is shared.
 * References to template contents turn empty when the template is destroyed.
 */
#include "engine/object_template.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/mesh_components.h"

namespace engine {
namespace {

// Counts its Awake calls, which shows whether an object was brought to life or only described.
struct Health : ComponentOf<Health> {
  int value = 3;
  int awakes = 0;
  void Awake() override { ++awakes; }
};

TEST(ObjectTemplateTest, InspectableWithoutInstantiatingAndClonesComponents) {
  auto wall = ObjectTemplate::Create("Wall");
  wall->root().AddComponent<MeshFilter>().sharedMesh = Mesh::Box({4, 3, 0.5f});
  wall->root().AddComponent<BoxCollider2D>().size = {2, 1};
  Health& templateHealth = wall->root().AddComponent<Health>();
  templateHealth.value = 7;
  GameObject& torch = wall->CreateChild(wall->root(), "Torch");
  torch.transform().SetLocalPosition({0, 2, 0});
  torch.AddComponent<Health>().value = 1;
  EXPECT_EQ(wall->root().GetComponent<MeshFilter>()->bounds().size(), Vector3(4, 3, 0.5f));
  EXPECT_EQ(wall->root().GetComponent<BoxCollider2D>()->size, Vector2(2, 1));
  EXPECT_EQ(templateHealth.awakes, 0);  // templates never run

  Engine engine;
  Scene& scene = engine.scene();
  GameObject& parent = scene.CreateObject("StaticMap");
  parent.transform().SetPosition({100, 0, 0});
  GameObject& copy =
      scene.Instantiate(*wall, Vector3(1, 0, 1), Quaternion::Euler(0, 90, 0), &parent.transform());
  EXPECT_EQ(copy.name(), "Wall");
  EXPECT_EQ(copy.transform().parent(), &parent.transform());
  // The given position is in world space: the parent stands at x = 100, yet the copy ends up at 1
  // and not at 101.
  EXPECT_NEAR(copy.transform().position().x, 1, 1e-4);
  Health* h = copy.GetComponent<Health>();
  ASSERT_NE(h, nullptr);
  EXPECT_NE(h, &templateHealth);
  EXPECT_EQ(h->value, 7);
  EXPECT_EQ(h->awakes, 1);
  // Both filters point at the same mesh, so a change made to it through one copy would show in all
  // of them.
  EXPECT_EQ(copy.GetComponent<MeshFilter>()->sharedMesh, wall->root().GetComponent<MeshFilter>()->sharedMesh);
  Transform* child = copy.transform().Find("Torch");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->gameObject().GetComponent<Health>()->value, 1);
  EXPECT_EQ(child->gameObject().GetComponent<Health>()->awakes, 1);
  // The torch sits 2 above the root, and a turn about the y axis leaves that height alone.
  EXPECT_NEAR(child->position().y, 2, 1e-4);
  // Changing the clone leaves the template alone.
  h->value = 0;
  EXPECT_EQ(templateHealth.value, 7);
  // Without a position the template's own local pose is kept under the parent.
  GameObject& second = scene.Instantiate(*wall, std::nullopt, std::nullopt, &parent.transform());
  EXPECT_EQ(second.transform().localPosition(), Vector3(0, 0, 0));
}

TEST(ObjectTemplateTest, ReferencesToTemplateContentsDieWithTheTemplate) {
  Ref<Health> ref;
  {
    // The template lives only in this scope, so the reference outlives the component it points to.
    auto t = ObjectTemplate::Create("T");
    ref = t->root().AddComponent<Health>();
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine
