/*
 * Moves a character body through scenes of box walls and checks where it ends up, which sides it
 * reports touching and which contacts it announces. The later tests drive the same body through
 * FirstPersonController, feeding keys and mouse movement into the shared input state and then
 * running a frame. With the body starting at the origin, expected positions follow from a radius
 * of 0.5 and feet 1 below the centre.
 */
#include "engine/character_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/character_controller_first_person.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics_world.h"
#include "engine/quaternion.h"
#include "engine/transform.h"

namespace engine {
namespace {

// Sits on either side of a collision and notes the name of the other party, so both directions can
// be checked.
struct ContactLog : ComponentOf<ContactLog> {
  std::vector<std::string> touched;
  void OnContact(const ContactHit& hit) override { touched.push_back(hit.other->name()); }
};

class CharacterControllerTest : public ::testing::Test {
 protected:
  // The order of these members matters: the world is built from the engine, and the player from
  // the engine's scene.
  Engine engine;
  PhysicsWorld world{engine};
  Scene& scene = engine.scene();
  GameObject& player = scene.CreateObject("Player");
  CharacterController& body = player.AddComponent<CharacterController>();

  // The input state is shared by the whole process, so it is cleared before and after each test; a
  // key left down would move the next test's player.
  void SetUp() override { InputState::Current() = InputState(); }
  void TearDown() override { InputState::Current() = InputState(); }

  // The box is centred on the given position, so its faces lie half the size away on each axis.
  GameObject& Wall(const std::string& name, Vector3 at, Vector3 size) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
};

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfStopping) {
  Wall("Wall", {2, 0, 0}, {1, 4, 20});  // faces x = 1.5
  const int flags = body.Move({3, 0, 2});
  EXPECT_EQ(flags, CollisionFlags::Sides);
  EXPECT_NEAR(player.transform().position().x, 1.0f, 1e-5);  // radius 0.5 against the face
  EXPECT_NEAR(player.transform().position().z, 2.0f, 1e-5);  // the sideways part is kept
}

TEST_F(CharacterControllerTest, CannotPassAThinWallAtAnySpeed) {
  // The wall is only 0.05 thick, so a body that tested just its end position would jump over it
  // with the longer steps.
  Wall("Thin", {0, 0, 5}, {10, 4, 0.05f});
  for (float step : {0.1f, 3.0f, 1000.0f}) {
    player.transform().SetPosition({0, 0, 0});
    body.Move({0, 0, step});
    // The second push starts from wherever the first one stopped, so a body resting against the
    // wall must not slip through either.
    body.Move({0, 0, step});
    EXPECT_LT(player.transform().position().z, 5.0f) << "step " << step;
  }
}

TEST_F(CharacterControllerTest, PushedOutOfABoxItStartsIn) {
  Wall("Crate", {0.8f, 0, 0}, {1, 1, 1});
  body.Move({0, 0, 0});
  // The box covers x from 0.3 to 1.3. Leaving to the left needs only 0.3 - 0.5 = -0.2, while
  // leaving along z would take a whole unit.
  EXPECT_NEAR(player.transform().position().x, -0.2f, 1e-5);  // out along the shallowest axis
}

TEST_F(CharacterControllerTest, ContactOncePerNewTouchWhileMoving) {
  GameObject& cauldron = Wall("Cauldron", {2, 0, 0}, {1, 1, 1});
  auto& shapeLog = cauldron.AddComponent<ContactLog>();
  auto& bodyLog = player.AddComponent<ContactLog>();
  for (int i = 0; i < 5; ++i) body.Move({1, 0, 0});  // pressing on it
  // The first touch is told to both sides, and continued pressing adds nothing.
  EXPECT_EQ(shapeLog.touched, (std::vector<std::string>{"Player"}));
  EXPECT_EQ(bodyLog.touched, (std::vector<std::string>{"Cauldron"}));
  body.Move({-2, 0, 0});
  // The body has moved clear by 2 units, so this return counts as a new touch.
  body.Move({2, 0, 0});
  EXPECT_EQ(shapeLog.touched.size(), 2u);
}

TEST_F(CharacterControllerTest, RestingOnAFloorDoesNotBlockWalking) {
  Wall("Floor", {0, -1.5f, 0}, {40, 1, 40});  // top at y = -1, the feet
  // The feet are level with the floor's top, and mere touching must not be taken for a side hit.
  EXPECT_EQ(body.Move({5, 0, 0}), CollisionFlags::None);
  EXPECT_NEAR(player.transform().position().x, 5.0f, 1e-5);
  EXPECT_EQ(body.Move({0, -1, 0}), CollisionFlags::Below);
  EXPECT_TRUE(body.isGrounded());
}

TEST_F(CharacterControllerTest, NonFiniteMotionIsIgnored) {
  body.Move({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  // A NaN added to the position would spoil every later move, so the whole motion is dropped.
  EXPECT_EQ(player.transform().position(), Vector3(0, 0, 0));
}

TEST_F(CharacterControllerTest, FirstPersonWalksWithTheAxesAndTurnsWithTheMouse) {
  auto& control = player.AddComponent<FirstPersonController>();
  control.speed = 2;
  InputState& input = InputState::Current();
  input.BeginFrame();
  input.SetKey(Key::W, true);
  engine.Frame(0.5f);
  // Speed 2 for half a second gives 1 unit along the starting direction, +Z.
  EXPECT_NEAR(player.transform().position().z, 1.0f, 1e-4);
  input.BeginFrame();
  input.AddMouseDelta(450, 0);  // 90 degrees at 0.2 degrees per pixel
  // W has not been released, so the player turns and walks on within the same frame.
  engine.Frame(0.5f);
  EXPECT_NEAR(control.yaw(), 90.0f, 1e-3);
  EXPECT_NEAR(player.transform().position().x, 1.0f, 1e-4);  // now walking along +x
}

TEST_F(CharacterControllerTest, CanMoveFalseIgnoresInput) {
  auto& control = player.AddComponent<FirstPersonController>();
  control.canMove = false;
  InputState& input = InputState::Current();
  input.BeginFrame();
  input.SetKey(Key::W, true);
  input.AddMouseDelta(100, 50);
  engine.Frame(0.5f);
  EXPECT_EQ(player.transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(control.yaw(), 0.0f);
  EXPECT_EQ(control.pitch(), 0.0f);
  control.canMove = true;
  // W is still held from before, so movement resumes without a new key press.
  input.BeginFrame();
  engine.Frame(0.5f);
  EXPECT_GT(player.transform().position().z, 0.0f);
}

// Moving the mouse up (a negative screen y) looks up, as in every first-person game; the invert
// option turns that round, and the sensitivity scales both.
TEST_F(CharacterControllerTest, MouseUpLooksUpUnlessInverted) {
  GameObject& eye = scene.CreateObject("Eye");
  eye.transform().SetParent(&player.transform(), false);
  auto& control = player.AddComponent<FirstPersonController>();
  control.view = &eye;
  InputState& input = InputState::Current();
  struct Case {
    bool invert;
    float sensitivity;
    float mouseY;
    float pitch;  // negative looks up
  };
  // The pitch is mouseY times sensitivity, negated when inverted: -100 * 0.2 gives -20, and 100 *
  // 0.1 inverted gives -10.
  for (const Case& c : {Case{false, 0.2f, -100, -20}, Case{false, 0.2f, 100, 20}, Case{true, 0.2f, -100, 20},
                        Case{false, 0.4f, -100, -40}, Case{true, 0.1f, 100, -10}}) {
    control.invertLook = c.invert;
    control.lookSensitivity = c.sensitivity;
    input.BeginFrame();
    // The eye is levelled along with the controller, so that no case starts from the pitch the
    // last one left.
    eye.transform().SetLocalRotation(Quaternion::Identity());
    control.Start();  // back to level
    input.AddMouseDelta(0, c.mouseY);
    engine.Frame(0.02f);
    EXPECT_NEAR(control.pitch(), c.pitch, 1e-3) << c.invert << " " << c.sensitivity << " " << c.mouseY;
    const bool looksUp = eye.transform().forward().y > 0;
    // The eye itself must tilt the right way too, not just the number the controller reports.
    EXPECT_EQ(looksUp, c.pitch < 0) << c.invert << " " << c.mouseY;
  }
}

}  // namespace
}  // namespace engine
