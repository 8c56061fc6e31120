#include "scenes/skeleton_figure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animator.h"
#include "engine/headless/headless_app.h"
#include "engine/mesh_components.h"
#include "engine/transform.h"
#include "tests/scenes/scene_fixture.h"

namespace Dreadmere {
namespace {

using engine::Vector3;

class SkeletonFigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.engine().RegisterScene(1, [](engine::Scene& scene) {
      engine::GameObject& skeleton = scene.CreateObject("Skeleton");
      skeleton.AddComponent<engine::Animator>();
      SkeletonFigure::Build(scene, skeleton);
    });
    ASSERT_TRUE(app.LoadScene(1));
    app.Step();
    skeleton = app.scene().Find("Skeleton");
    figure = skeleton->GetComponent<SkeletonFigure>();
  }
  engine::Transform& Part(const char* path) { return *skeleton->transform().Find(path); }
  engine::Animator& animator() { return *skeleton->GetComponent<engine::Animator>(); }
  // Where a part's joint and its far end are in the world: the end is where the bone ends.
  Vector3 EndOf(const char* path, float length) { return Part(path).TransformPoint({0, -length, 0}); }
  // Moves the skeleton one frame along the way at the speed.
  void Walk(Vector3 way, float speed) {
    skeleton->transform().SetPosition(skeleton->transform().position() + way.Normalized() * (speed / 60.0f));
    app.Step();
  }

  engine::HeadlessApp app{1.0f / 60};
  engine::GameObject* skeleton = nullptr;
  SkeletonFigure* figure = nullptr;
};

TEST_F(SkeletonFigureTest, TheFigureIsMadeOfBonesFromFeetToSkull) {
  int bones = 0;
  for (engine::MeshRenderer* r : skeleton->GetComponentsInChildren<engine::MeshRenderer>()) {
    ++bones;
    EXPECT_EQ(r->gameObject().GetComponent<engine::Collider>(), nullptr) << "drawing only";
  }
  EXPECT_GE(bones, 12);
  const float skullTop = Part("Figure/Torso/Skull").position().y + 0.22f;
  EXPECT_NEAR(skullTop, SkeletonFigure::kFigureHeight, 0.1f);
  EXPECT_EQ(figure->motion(), SkeletonFigure::Motion::Standing);
}

TEST_F(SkeletonFigureTest, WalkingTurnsTheFigureToItsWayAndSwingsItsLegsInStep) {
  animator().SetBool("isWalking", true);
  const Vector3 way{1, 0, 1};
  float leftAhead = 0, leftBehind = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Walk(way, 1.0f);
    // How far the left foot is ahead of the hip along the way.
    const Vector3 hip = Part("Figure/Left leg").position();
    const Vector3 foot = EndOf("Figure/Left leg/Left shin", 0.42f);
    const float ahead = Vector3::Dot(foot - hip, way.Normalized());
    leftAhead = std::max(leftAhead, ahead);
    leftBehind = std::min(leftBehind, ahead);
  }
  EXPECT_EQ(figure->motion(), SkeletonFigure::Motion::Walking);
  // Facing the way it goes: its eyes lead.
  const Vector3 facing = Part("Figure").forward();
  EXPECT_GT(Vector3::Dot(facing, way.Normalized()), 0.99f);
  EXPECT_GT(Part("Figure/Torso/Skull/Eyes").position().x, Part("Figure/Torso/Skull").position().x);
  // Steps: the foot swings well ahead of the hip and well behind it within two seconds.
  EXPECT_GT(leftAhead, 0.15f);
  EXPECT_LT(leftBehind, -0.15f);
  // The cycle follows the ground: two seconds at 1 unit a second is 2 / stride cycles.
  EXPECT_GT(figure->walkPhase(), 0.0f);

  // Turning back: the figure comes round to the new way.
  for (int frame = 0; frame < 40; ++frame) Walk({-1, 0, 0}, 1.0f);
  EXPECT_GT(Vector3::Dot(Part("Figure").forward(), {-1, 0, 0}), 0.99f);
  // Standing still, the legs come to rest under the hips.
  for (int frame = 0; frame < 30; ++frame) app.Step();
  EXPECT_EQ(figure->motion(), SkeletonFigure::Motion::Standing);
  const Vector3 hip = Part("Figure/Left leg").position();
  const Vector3 foot = EndOf("Figure/Left leg/Left shin", 0.42f);
  EXPECT_NEAR(foot.x, hip.x, 0.02f);
  EXPECT_NEAR(foot.z, hip.z, 0.02f);
}

TEST_F(SkeletonFigureTest, RunningSwingsWiderThanWalking) {
  auto widestSwing = [&](const char* flag, float speed) {
    animator().SetBool("isWalking", std::string_view(flag) == "isWalking");
    animator().SetBool("isRunning", std::string_view(flag) == "isRunning");
    float widest = 0;
    for (int frame = 0; frame < 90; ++frame) {
      Walk({0, 0, 1}, speed);
      const Vector3 hip = Part("Figure/Left leg").position();
      widest = std::max(widest, std::abs(EndOf("Figure/Left leg/Left shin", 0.42f).z - hip.z));
    }
    return widest;
  };
  const float walking = widestSwing("isWalking", 1);
  EXPECT_EQ(figure->motion(), SkeletonFigure::Motion::Walking);
  const float running = widestSwing("isRunning", 3);
  EXPECT_EQ(figure->motion(), SkeletonFigure::Motion::Running);
  EXPECT_GT(running, walking * 1.2f);
}

TEST_F(SkeletonFigureTest, AnAttackRaisesBothArmsOverTheSkullAndStrikesDownWhenTheHitLands) {
  animator().SetBool("isAttacking", true);
  const float skull = Part("Figure/Torso/Skull").position().y;
  float highestHand = -1;
  float handAtStrike = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    app.Step();
    const float hand = EndOf("Figure/Torso/Left arm/Left forearm", 0.28f).y;
    if (frame <= 24) highestHand = std::max(highestHand, hand);
    if (frame == 33) handAtStrike = hand;  // just after 0.5 s
  }
  EXPECT_EQ(figure->motion(), SkeletonFigure::Motion::Attacking);
  EXPECT_GT(highestHand, skull) << "the arms never rose over the head";
  EXPECT_LT(handAtStrike, highestHand - 0.3f) << "no strike";
  // The strike comes down in front of the figure.
  const Vector3 hand = EndOf("Figure/Torso/Right arm/Right forearm", 0.28f);
  EXPECT_GT(Vector3::Dot(hand - skeleton->transform().position(), Part("Figure").forward()), 0.2f);
  // The attack ends with its flag: the figure walks or stands again.
  animator().SetBool("isAttacking", false);
  app.Step();
  EXPECT_NE(figure->motion(), SkeletonFigure::Motion::Attacking);
}

class LevelSkeletonsTest : public testing::GameFixture {};

TEST_F(LevelSkeletonsTest, EverySkeletonOfALevelIsAFigureThatFacesItsPatrol) {
  NewGame();
  ASSERT_TRUE(game().Start(5));
  std::vector<engine::GameObject*> skeletons;
  for (engine::GameObject* o : game().scene().AllObjects())
    if (o->GetComponent<SkeletonFigure>()) skeletons.push_back(o);
  ASSERT_GE(skeletons.size(), 3u);
  for (engine::GameObject* s : skeletons) EXPECT_EQ(s->GetComponent<engine::SpriteRenderer>(), nullptr);
  std::vector<Vector3> before;
  for (engine::GameObject* s : skeletons) before.push_back(s->transform().position());
  game().app().Step(90);
  int walkers = 0;
  for (std::size_t i = 0; i < skeletons.size(); ++i) {
    const Vector3 moved = skeletons[i]->transform().position() - before[i];
    const auto* f = skeletons[i]->GetComponent<SkeletonFigure>();
    if (moved.Magnitude() < 0.5f) continue;
    ++walkers;
    EXPECT_EQ(f->motion(), SkeletonFigure::Motion::Walking);
    const Vector3 facing = skeletons[i]->transform().Find("Figure")->forward();
    // Facing roughly the way it went over the last second and a half (corners turn it).
    EXPECT_GT(Vector3::Dot(facing, moved.Normalized()), 0.0f) << skeletons[i]->name();
  }
  EXPECT_GE(walkers, 1);
}

}  // namespace
}  // namespace Dreadmere
