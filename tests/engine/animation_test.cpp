/*
 * Plays a one-second clip on a door whose child leaf is the animated object, stepping the engine
 * by fixed times and reading the leaf's transform. Forward and reverse play must both stop by
 * themselves at their end of the clip. Time scale, unknown clip names and the separate Animator
 * flags are covered as well.
 */
#include "engine/animation.h"

#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/engine.h"

namespace engine {
namespace {

// Both tracks run from 0 to 1 second, so at time t the leaf should be 2t up and turned by 90t
// degrees.
std::shared_ptr<AnimationClip> DoorOpen() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "DoorOpen";
  clip->length = 1;
  AnimationTrack leaf;
  leaf.path = "Leaf";
  leaf.localEuler = {{0, {0, 0, 0}}, {1, {0, 90, 0}}};
  leaf.localPosition = {{0, {0, 0, 0}}, {1, {0, 2, 0}}};
  clip->tracks.push_back(leaf);
  return clip;
}

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The track names its target by the path Leaf, so the leaf has to sit under the door that
    // plays the clip.
    leaf.transform().SetParent(&door.transform());
    animation.AddClip(DoorOpen());
  }
  // The engine must stay declared first: the references below are initialised from its scene, in
  // declaration order.
  Engine engine;
  GameObject& door = engine.scene().CreateObject("Door");
  GameObject& leaf = engine.scene().CreateObject("Leaf");
  Animation& animation = door.AddComponent<Animation>();
};

TEST_F(AnimationTest, PlaysForwardToTheEndAndStops) {
  ASSERT_TRUE(animation.Play("DoorOpen"));
  engine.Frame(0.5f);
  EXPECT_NEAR(leaf.transform().localPosition().y, 1, 1e-4);
  EXPECT_NEAR(leaf.transform().localEulerAngles().y, 45, 1e-3);
  EXPECT_TRUE(animation.isPlaying());
  engine.Frame(0.75f);
  EXPECT_FALSE(animation.isPlaying());
  // 0.5 + 0.75 runs past the end, and the time is held at the clip's length rather than 1.25.
  EXPECT_EQ(animation.State("DoorOpen")->time, 1);
  EXPECT_EQ(leaf.transform().localEulerAngles(), Vector3(0, 90, 0));
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
  AnimationState* s = animation.State("DoorOpen");
  ASSERT_NE(s, nullptr);
  s->speed = -1;
  s->time = s->length();
  animation.Play("DoorOpen");
  // No frame has run yet, so Play itself must apply the pose at the starting time.
  EXPECT_NEAR(leaf.transform().localPosition().y, 2, 1e-4);
  engine.Frame(0.25f);
  // One quarter second back from 1 is 0.75, and 2 * 0.75 gives 1.5.
  EXPECT_NEAR(leaf.transform().localPosition().y, 1.5f, 1e-4);
  engine.Frame(1.0f);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_EQ(s->time, 0);
  EXPECT_EQ(leaf.transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(AnimationTest, UnknownClipIsReportedAndTimeScaleZeroHolds) {
  LogCapture log;
  EXPECT_FALSE(animation.Play("Nope"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope"));
  animation.Play("DoorOpen");
  engine.SetTimeScale(0);
  engine.Frame(0.5f);
  // The frame's 0.5 seconds are scaled to 0, so the clip stays at its start.
  EXPECT_EQ(animation.State("DoorOpen")->time, 0);
}

TEST(AnimatorTest, BoolFlagsDefaultToFalse) {
  Engine engine;
  Animator& a = engine.scene().CreateObject("Skeleton").AddComponent<Animator>();
  EXPECT_FALSE(a.GetBool("isWalking"));
  a.SetBool("isWalking", true);
  a.SetBool("isAttacking", false);
  EXPECT_TRUE(a.GetBool("isWalking"));
  EXPECT_FALSE(a.GetBool("isAttacking"));
}

}  // namespace
}  // namespace engine
