/*
 * Checks how components live, are found, receive messages and disappear, mostly through a Recorder
 * that writes each callback it gets into the fixture's event list. Tests build objects, run frames
 * or send messages, then compare that list in order. Some clear it first, because adding
 * components already records their Awake.
 */
#include "engine/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {
namespace {

// Set by the fixture for the length of one test. Recorder writes through it unchecked, so none of
// its callbacks may run outside that time.
std::vector<std::string>* g_events = nullptr;

struct Recorder : ComponentOf<Recorder> {
  std::string label;
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  void Awake() override { g_events->push_back(label + ".Awake"); }
  void Start() override { g_events->push_back(label + ".Start"); }
  void Update() override { g_events->push_back(label + ".Update"); }
  void OnMessage(std::string_view name) override { g_events->push_back(label + "." + std::string(name)); }
};

// Has no behaviour of its own; it gives type lookups something that is not a Recorder.
struct Other : ComponentOf<Other> {};

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  // The engine is destroyed after this point, which is harmless to the null pointer because
  // Recorder records nothing on destruction.
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> events;
  Engine engine;
  Scene& scene = engine.scene();
};

TEST_F(ComponentTest, LifecycleOrderAwakeStartUpdate) {
  GameObject& o = scene.CreateObject("O");
  o.AddComponent<Recorder>("a");
  // Awake runs inside AddComponent, while Start waits for the first frame and then comes just
  // before the first Update.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake"}));
  engine.Frame(0.1f);
  engine.Frame(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(ComponentTest, DisabledAndInactiveComponentsDoNotUpdate) {
  GameObject& o = scene.CreateObject("O");
  Recorder& r = o.AddComponent<Recorder>("a");
  r.SetEnabled(false);
  GameObject& sleeping = scene.CreateObject("S");
  sleeping.SetActive(false);
  sleeping.AddComponent<Recorder>("s");  // not awoken while inactive
  engine.Frame(0.1f);
  // The component was awoken before it was disabled, so Awake is there but neither Start nor
  // Update follows.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake"}));
  sleeping.SetActive(true);
  // Activation runs the delayed Awake at once, without waiting for a frame.
  EXPECT_EQ(events.back(), "s.Awake");
  engine.Frame(0.1f);
  EXPECT_EQ(events.back(), "s.Update");
}

TEST_F(ComponentTest, LookupsByTypeOnObjectAndChildren) {
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C");
  GameObject& grandchild = scene.CreateObject("G");
  child.transform().SetParent(&parent.transform());
  grandchild.transform().SetParent(&child.transform());
  Recorder& onChild = child.AddComponent<Recorder>("c");
  Recorder& onGrandchild = grandchild.AddComponent<Recorder>("g");
  Other& other = parent.AddComponent<Other>();
  EXPECT_EQ(parent.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(parent.GetComponent<Other>(), &other);
  // Asking for the base type matches a component of a derived type.
  EXPECT_EQ(parent.GetComponent<Component>(), &other);
  EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), &onChild);
  // The nearer object comes first, so the order follows the hierarchy downwards.
  EXPECT_EQ(parent.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&onChild, &onGrandchild}));
  EXPECT_EQ(grandchild.GetComponentInParent<Other>(), &other);
  child.SetActive(false);
  // Switching the child off hides the grandchild as well, although that object's own flag is still
  // on.
  EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(parent.GetComponentInChildren<Recorder>(true), &onChild);
  // A lookup on the object itself still finds components while it is inactive.
  EXPECT_EQ(child.GetComponents<Recorder>().size(), 1u);
}

TEST_F(ComponentTest, BroadcastReachesChildrenAndSendMessageOnlyTheObject) {
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C");
  GameObject& off = scene.CreateObject("Off");
  child.transform().SetParent(&parent.transform());
  off.transform().SetParent(&parent.transform());
  parent.AddComponent<Recorder>("p");
  child.AddComponent<Recorder>("c").SetEnabled(false);  // disabled components still answer
  off.AddComponent<Other>();
  off.AddComponent<Recorder>("off");
  off.SetActive(false);
  events.clear();
  parent.BroadcastMessage("DungeonGenerated");
  // Only the inactive child is left out; its Recorder would otherwise add a third entry.
  EXPECT_EQ(events, (std::vector<std::string>{"p.DungeonGenerated", "c.DungeonGenerated"}));
  events.clear();
  parent.SendMessage("Hit");
  EXPECT_EQ(events, (std::vector<std::string>{"p.Hit"}));
  events.clear();
  scene.CreateObject("Nobody").BroadcastMessage("Hit");  // no receiver is fine
  EXPECT_TRUE(events.empty());
}

TEST_F(ComponentTest, ReferencesReadMissingAfterDestruction) {
  GameObject& o = scene.CreateObject("O");
  Ref<Recorder> r = o.AddComponent<Recorder>("a");
  // A reference converted to the base type must follow the same component, so it has to empty
  // together with the original.
  Ref<Component> asBase = r;
  Ref<GameObject> obj = o;
  EXPECT_EQ(r->label, "a");
  scene.DestroyImmediate(o);
  EXPECT_EQ(r.get(), nullptr);
  EXPECT_EQ(asBase.get(), nullptr);
  EXPECT_EQ(obj.get(), nullptr);
  // A frame after the destruction must neither touch the dead component nor bring the reference
  // back.
  engine.Frame(0.1f);
  EXPECT_FALSE(r);
}

TEST_F(ComponentTest, LogsWithItsObjectAsContext) {
  LogCapture log;
  GameObject& o = scene.CreateObject("Door");
  Other& c = o.AddComponent<Other>();
  Log::Warning("stuck", &c);
  ASSERT_EQ(log.Entries().size(), 1u);
  // The warning was given the component, but the entry stores the name of the object it belongs
  // to.
  EXPECT_EQ(log.Entries()[0].context, "Door");
}

}  // namespace
}  // namespace engine
