/*
 * Tests the physics world: trigger and contact hooks, ray casts and the bookkeeping of shapes.
 * Every frame compares which shapes each kinematic body overlaps with what it overlapped before,
 * and the hooks report only the differences. The tests therefore place objects, run a frame, move
 * or remove something, run another frame and read what Recorder or InsideCounter heard. The first
 * frame sets the state that later ones are compared with.
 */
#include "engine/physics_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/kinematic_body.h"
#include "engine/physics.h"

namespace engine {
namespace {

// Records the physics hooks an object hears, as "enter:Name", "exit:Name", "contact:Name".
struct Recorder : ComponentOf<Recorder> {
  // Kept in call order, so a test can check the sequence of hooks as well as their number.
  std::vector<std::string> events;
  void OnTriggerEnter(GameObject& other) override { events.push_back("enter:" + other.name()); }
  void OnTriggerExit(GameObject& other) override { events.push_back("exit:" + other.name()); }
  void OnContact(const ContactHit& hit) override { events.push_back("contact:" + hit.other->name()); }
};

// A door-like counter of bodies inside its volume.
struct InsideCounter : ComponentOf<InsideCounter> {
  // Returns to 0 only if every enter is matched by exactly one exit; a lost or doubled hook leaves
  // it off for good.
  int inside = 0;
  void OnTriggerEnter(GameObject&) override { ++inside; }
  void OnTriggerExit(GameObject&) override { --inside; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  // Built from the engine above it, so the two members must stay in this order.
  PhysicsWorld world{engine};
  Scene& scene = engine.scene();

  // Makes a shape without a body. Size is the full edge length, so a box of size 4 at the origin
  // reaches from -2 to 2.
  GameObject& Box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
  }
  // A unit box that also carries a KinematicBody. The tests move it by setting its transform, and
  // the next frame notices the change.
  GameObject& Body(const std::string& name, Vector3 at) {
    GameObject& o = Box(name, at, {1, 1, 1});
    o.AddComponent<KinematicBody>();
    return o;
  }
};

TEST_F(PhysicsTest, TriggerCountsTwoBodiesEnteringAndLeaving) {
  GameObject& volume = Box("Door", {0, 0, 0}, {4, 4, 4}, true);
  auto& counter = volume.AddComponent<InsideCounter>();
  auto& volumeLog = volume.AddComponent<Recorder>();
  GameObject& a = Body("A", {10, 0, 0});
  GameObject& b = Body("B", {-10, 0, 0});
  auto& aLog = a.AddComponent<Recorder>();
  // Both bodies start 10 units away, outside the volume's reach of 2, so this frame must raise
  // nothing.
  engine.Frame(0.02f);
  EXPECT_EQ(counter.inside, 0);

  a.transform().SetPosition({1, 0, 0});
  engine.Frame(0.02f);
  EXPECT_EQ(counter.inside, 1);
  b.transform().SetPosition({-1, 0, 0});
  engine.Frame(0.02f);
  engine.Frame(0.02f);  // staying inside raises nothing more
  EXPECT_EQ(counter.inside, 2);

  a.transform().SetPosition({10, 0, 0});
  engine.Frame(0.02f);
  EXPECT_EQ(counter.inside, 1);
  b.transform().SetPosition({-10, 0, 0});
  engine.Frame(0.02f);
  EXPECT_EQ(counter.inside, 0);
  // Both sides hear the hooks: the volume is told which body came or went, and each body is told
  // about the volume.
  EXPECT_EQ(volumeLog.events, (std::vector<std::string>{"enter:A", "enter:B", "exit:A", "exit:B"}));
  EXPECT_EQ(aLog.events, (std::vector<std::string>{"enter:Door", "exit:Door"}));
}

// An immediate destroy cannot wait for the next step, as the body would be gone by then. The exit
// is raised during the call, while the object can still give its name.
TEST_F(PhysicsTest, DestroyingABodyInsideExitsAtOnceWithTheBodyAsArgument) {
  GameObject& volume = Box("Door", {0, 0, 0}, {4, 4, 4}, true);
  auto& counter = volume.AddComponent<InsideCounter>();
  auto& log = volume.AddComponent<Recorder>();
  GameObject& a = Body("Skeleton", {0, 0, 0});
  engine.Frame(0.02f);
  ASSERT_EQ(counter.inside, 1);
  scene.DestroyImmediate(a);
  EXPECT_EQ(counter.inside, 0);
  EXPECT_EQ(log.events.back(), "exit:Skeleton");
  // A further frame checks that the exit is not raised a second time, which would take the counter
  // to -1.
  engine.Frame(0.02f);
  EXPECT_EQ(counter.inside, 0);
}

TEST_F(PhysicsTest, DestroyingTheTriggerTellsTheBodyInside) {
  GameObject& volume = Box("Exit", {0, 0, 0}, {5, 5, 5}, true);
  GameObject& a = Body("Player", {0, 0, 0});
  auto& log = a.AddComponent<Recorder>();
  engine.Frame(0.02f);
  // Destroy only marks the volume, which is removed within the next Frame call. The body inside
  // must still hear one exit, carrying the volume's name.
  scene.Destroy(volume);  // at the end of the frame
  engine.Frame(0.02f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter:Exit", "exit:Exit"}));
  engine.Frame(0.02f);
  EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(PhysicsTest, DeactivatedBodyExitsInTheNextStepAndEntersAgainWhenBack) {
  GameObject& volume = Box("Door", {0, 0, 0}, {4, 4, 4}, true);
  auto& counter = volume.AddComponent<InsideCounter>();
  GameObject& a = Body("A", {0, 0, 0});
  auto& aLog = a.AddComponent<Recorder>();
  engine.Frame(0.02f);
  // Deactivation raises nothing by itself; the following step finds the body missing and tells the
  // volume.
  a.SetActive(false);
  engine.Frame(0.02f);
  EXPECT_EQ(counter.inside, 0);
  a.SetActive(true);
  engine.Frame(0.02f);
  EXPECT_EQ(counter.inside, 1);
  // The inactive side heard nothing while it was away.
  EXPECT_EQ(aLog.events, (std::vector<std::string>{"enter:Door", "enter:Door"}));
}

// Solid shapes report a touch when it begins and stay silent while it lasts. The body has to move
// away and come back before a second contact is raised.
TEST_F(PhysicsTest, ContactFiresOncePerNewTouch) {
  GameObject& cauldron = Box("Cauldron", {0, 0, 0}, {2, 2, 2});
  auto& shapeLog = cauldron.AddComponent<Recorder>();
  GameObject& a = Body("Player", {5, 0, 0});
  auto& bodyLog = a.AddComponent<Recorder>();
  engine.Frame(0.02f);
  // The half sizes are 1 and 0.5, so at a distance of 1.5 the boxes share a face without
  // overlapping, and that already counts as a touch.
  a.transform().SetPosition({1.5f, 0, 0});  // faces touch
  for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
  EXPECT_EQ(shapeLog.events, (std::vector<std::string>{"contact:Player"}));
  EXPECT_EQ(bodyLog.events, (std::vector<std::string>{"contact:Cauldron"}));
  a.transform().SetPosition({5, 0, 0});
  engine.Frame(0.02f);
  a.transform().SetPosition({1.5f, 0, 0});
  engine.Frame(0.02f);
  EXPECT_EQ(shapeLog.events.size(), 2u);
}

TEST_F(PhysicsTest, ShapesOnTheBodysOwnObjectAreIgnored) {
  GameObject& a = Body("Skeleton", {0, 0, 0});
  // The sensor surrounds its own body completely. If shapes of the same object were not skipped,
  // the body would enter its own trigger.
  auto& sensor = a.AddComponent<BoxCollider>();
  sensor.isTrigger = true;
  sensor.size = {8, 8, 8};
  auto& log = a.AddComponent<Recorder>();
  engine.Frame(0.02f);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(PhysicsTest, MovedShapeIsReindexed) {
  GameObject& volume = Box("Door", {50, 0, 0}, {2, 2, 2}, true);
  auto& counter = volume.AddComponent<InsideCounter>();
  Body("A", {0, 0, 0});
  engine.Frame(0.02f);
  EXPECT_EQ(counter.inside, 0);
  // Here the shape moves and the body stays still, so the world has to look up shapes by their new
  // place and not by where they were first added.
  volume.transform().SetPosition({0, 0, 0});
  engine.Frame(0.02f);
  EXPECT_EQ(counter.inside, 1);
  // Disabling the collider alone, with its object still active, ends the overlap in the next step.
  volume.GetComponent<BoxCollider>()->SetEnabled(false);
  engine.Frame(0.02f);
  EXPECT_EQ(counter.inside, 0);
}

// The ray runs along z through three boxes. Triggers are skipped unless the last argument asks for
// them, which is why Near is found first although Sensor stands closer.
TEST_F(PhysicsTest, RaycastFindsNearestWithinMaxDistance) {
  Box("Near", {0, 0, 5}, {1, 1, 1});
  Box("Far", {0, 0, 10}, {1, 1, 1});
  Box("Sensor", {0, 0, 2}, {1, 1, 1}, true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.gameObject->name(), "Near");
  // The near face lies half a box before the centre: 5 - 0.5 = 4.5. The normal points back towards
  // the start of the ray.
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_FLOAT_EQ(hit.point.z, 4.5f);
  EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
  // 4.4 falls just short of the face at 4.5, so the length limit applies to the hit point and not
  // to the centre of the box.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f, hit));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, true));
  EXPECT_EQ(hit.gameObject->name(), "Sensor");
  // From inside Near the ray sees past it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.gameObject->name(), "Far");
}

TEST_F(PhysicsTest, DownwardRayFindsTheHighestShapeAndRefusesBadInput) {
  Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
  Box("Crate", {0, 1, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0) + Vector3(0, 50, 0), {0, -1, 0}, 100, hit));
  // The crate's top is at 1 + 0.5 = 1.5 and the floor's at -0.5 + 0.5 = 0, so a ray from above
  // meets the crate first.
  EXPECT_EQ(hit.gameObject->name(), "Crate");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A zero direction, a length that is not a number and such an origin each give no hit. An
  // infinite length is valid and means no limit.
  EXPECT_FALSE(Physics::Raycast({0, 50, 0}, {0, 0, 0}, 100, hit));
  EXPECT_FALSE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, nan, hit));
  EXPECT_FALSE(Physics::Raycast({nan, 50, 0}, {0, -1, 0}, 100, hit));
  EXPECT_TRUE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity(), hit));
}

TEST_F(PhysicsTest, RotatedBoxTakesTheBoundsOfTheTurnedBox) {
  GameObject& tile = scene.CreateObject("Tile");
  auto& flat = tile.AddComponent<BoxCollider2D>();
  flat.size = {4, 2};
  tile.transform().SetLocalEulerAngles({90, 0, 0});  // a sprite tile lying in the x/z plane
  const Bounds b = flat.WorldBounds();
  // The flat box has half sizes 2, 1 and 0. A quarter turn about x moves the y extent onto z,
  // which leaves 2, 0 and 1.
  EXPECT_NEAR(b.extents.x, 2, 1e-5);
  EXPECT_NEAR(b.extents.y, 0, 1e-5);
  EXPECT_NEAR(b.extents.z, 1, 1e-5);
  RaycastHit hit;
  // The point (1.5, 0.5) is inside the turned extents of 2 and 1, so a downward ray hits the tile
  // even though it has no thickness.
  ASSERT_TRUE(Physics::Raycast({1.5f, 50, 0.5f}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.collider, &flat);
}

// A huge but finite box still works as a shape, while one with an infinite side takes no part. An
// index that visited each cell such a box covers would never come to an end.
TEST_F(PhysicsTest, HugeAndNonFiniteShapesNeitherCrashNorHang) {
  Box("Huge", {0, 0, 0}, {1e30f, 1e30f, 1e30f});
  Box("Broken", {0, 0, 0}, {std::numeric_limits<float>::infinity(), 1, 1});
  GameObject& a = Body("A", {0, 0, 0});
  auto& log = a.AddComponent<Recorder>();
  engine.Frame(0.02f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"contact:Huge"}));
  RaycastHit hit;
  // The start at 1e31 is above the box, whose top is at 5e29, so the ray must still work at
  // distances of this size.
  EXPECT_TRUE(Physics::Raycast({0, 1e31f, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity(), hit));
}

TEST_F(PhysicsTest, WorldCreatedLaterFindsExistingShapes) {
  Engine other;
  GameObject& wall = other.scene().CreateObject("Wall");
  wall.AddComponent<BoxCollider>();
  // The wall exists before this world does, so the constructor has to collect the shapes already
  // in the scene and cannot rely on hearing about new ones.
  PhysicsWorld late(other);
  EXPECT_EQ(late.shapeCount(), 1u);
  RaycastHit hit;
  EXPECT_TRUE(late.Raycast({0, 0, -5}, {0, 0, 1}, 10, hit));
}

TEST_F(PhysicsTest, SceneLoadDropsEverythingQuietly) {
  engine.RegisterScene(1, [](Scene& s) { s.CreateObject("Empty"); });
  GameObject& volume = Box("Door", {0, 0, 0}, {4, 4, 4}, true);
  volume.AddComponent<InsideCounter>();
  Body("A", {0, 0, 0});
  engine.Frame(0.02f);
  // The two shapes are the door's volume and the box that Body gives to A.
  EXPECT_EQ(world.shapeCount(), 2u);
  engine.LoadSceneNow(1);
  EXPECT_EQ(world.shapeCount(), 0u);
  EXPECT_EQ(world.bodyCount(), 0u);
  // Runs a step after the load to check that nothing still refers to the objects of the old scene.
  engine.Frame(0.02f);
}

}  // namespace
}  // namespace engine
