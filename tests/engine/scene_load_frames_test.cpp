/*
 * Checks when a requested scene load takes effect and what still runs while it is held back. The
 * fixture registers three scenes, loads the first and runs one frame, and the tests then compare
 * counters from a component, a GUI host and a physics hook before and after further frames. With a
 * hold of n, the frame that serves the request is a whole one, n held frames follow, and the new
 * scene arrives at the end of the last.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/frame_hooks.h"
#include "engine/gui_pass.h"
#include "engine/routine.h"

namespace engine {
namespace {

// Counts what the frame loop calls on it.
struct Counter : ComponentOf<Counter> {
  int updates = 0, passes = 0, resumes = 0;
  int loadAsked = 0;  // asks for this scene in its next update
  void Start() override { StartRoutine(Tick()); }
  void Update() override {
    ++updates;
    if (loadAsked) engine()->LoadScene(loadAsked);
    // Cleared after asking, so one setting makes one request.
    loadAsked = 0;
  }
  void OnGUI() override { ++passes; }
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++resumes;
    }
  }
};

struct Passes : GuiPassHost {
  int opened = 0;
  void BeginPass(int, int) override { ++opened; }
  void EndPass() override {}
};

struct Hook : FrameStepHook {
  int steps = 0;
  void PhysicsStep(Scene&, float) override { ++steps; }
};

class SceneLoadFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scenes are registered before the load that needs their number.
    engine.RegisterScene(1, [](Scene& s) { s.CreateObject("One").AddComponent<Counter>(); });
    engine.RegisterScene(2, [](Scene& s) { s.CreateObject("Two"); });
    engine.RegisterScene(3, [](Scene& s) { s.CreateObject("Three"); });
    engine.SetGuiPassHost(&passes);
    engine.AddFrameStepHook(&hook);
    engine.LoadSceneNow(1);
    // One frame lets the scene run before the tests take their baselines.
    engine.Frame(0.1f);
    counter = engine.scene().Find("One")->GetComponent<Counter>();
  }

  Engine engine;
  Passes passes;
  Hook hook;
  // Points into scene 1, so it must not be read once another scene has replaced it.
  Counter* counter = nullptr;
};

TEST_F(SceneLoadFramesTest, WithoutLoadFramesTheLoadEndsTheFrameThatAskedForIt) {
  EXPECT_EQ(engine.sceneLoadFrames(), 0);
  engine.LoadScene(2);
  EXPECT_TRUE(engine.sceneLoadPending());
  engine.Frame(0.1f);
  EXPECT_EQ(engine.activeSceneNumber(), 2);
  EXPECT_FALSE(engine.sceneLoadPending());
}

TEST_F(SceneLoadFramesTest, AHeldLoadShowsTheOldScenesGuiWithoutSteppingIt) {
  engine.SetSceneLoadFrames(3);
  // Saved now because the counter disappears with scene 1.
  const int updates = counter->updates, steps = hook.steps;
  counter->loadAsked = 2;
  engine.Frame(0.1f);  // the frame that asks: a whole frame
  EXPECT_EQ(counter->updates, updates + 1);
  for (int held = 1; held <= 3; ++held) {
    // Checked before each held frame, so a load one frame early fails and names the frame.
    ASSERT_EQ(engine.activeSceneNumber(), 1) << "held frame " << held;
    engine.Frame(0.1f);
  }
  // Three held frames drew the old scene's GUI and nothing else of it ran.
  EXPECT_EQ(engine.activeSceneNumber(), 2);
  // Four frames ran, but only the asking one stepped physics.
  EXPECT_EQ(hook.steps, steps + 1);
  EXPECT_EQ(engine.scene().Find("One"), nullptr);
  EXPECT_NE(engine.scene().Find("Two"), nullptr);
}

TEST_F(SceneLoadFramesTest, HeldFramesCountGuiPassesButNoUpdatesRoutinesOrPhysics) {
  engine.SetSceneLoadFrames(2);
  engine.LoadScene(2);
  // The request came from outside a frame, so this frame still runs in full; baselines are taken
  // after it.
  engine.Frame(0.1f);
  const int updates = counter->updates, resumes = counter->resumes, passesNow = counter->passes,
            steps = hook.steps, opened = passes.opened;
  engine.Frame(0.1f);  // held; the load comes at the end of the next one
  EXPECT_EQ(engine.activeSceneNumber(), 1);
  EXPECT_EQ(counter->updates, updates);
  EXPECT_EQ(counter->resumes, resumes);
  EXPECT_EQ(hook.steps, steps);
  EXPECT_EQ(counter->passes, passesNow + 1);
  EXPECT_EQ(passes.opened, opened + 1);
}

TEST_F(SceneLoadFramesTest, ALaterRequestDuringTheHoldChangesTheSceneButNotTheWait) {
  engine.SetSceneLoadFrames(2);
  engine.LoadScene(2);
  engine.Frame(0.1f);
  engine.LoadScene(3);
  // First of the two held frames. Had the new request restarted the wait, scene 3 would not be
  // there after the second.
  engine.Frame(0.1f);
  EXPECT_EQ(engine.activeSceneNumber(), 1);
  engine.Frame(0.1f);
  EXPECT_EQ(engine.activeSceneNumber(), 3);
  // The next load waits its frames again.
  engine.LoadScene(2);
  // One whole frame, then two held ones, as for the first load.
  engine.Frame(0.1f);
  engine.Frame(0.1f);
  EXPECT_EQ(engine.activeSceneNumber(), 3);
  engine.Frame(0.1f);
  EXPECT_EQ(engine.activeSceneNumber(), 2);
}

TEST_F(SceneLoadFramesTest, LoadSceneNowEndsAHoldAndNegativeFramesCountAsNone) {
  engine.SetSceneLoadFrames(5);
  engine.LoadScene(2);
  engine.Frame(0.1f);
  engine.LoadSceneNow(3);
  EXPECT_FALSE(engine.sceneLoadPending());
  // A leftover request for scene 2 could still act here, so the scene is checked after another
  // frame.
  engine.Frame(0.1f);
  EXPECT_EQ(engine.activeSceneNumber(), 3);
  // Negative values are stored as 0, so the load below ends the very next frame.
  engine.SetSceneLoadFrames(-4);
  EXPECT_EQ(engine.sceneLoadFrames(), 0);
  engine.LoadScene(2);
  engine.Frame(0.1f);
  EXPECT_EQ(engine.activeSceneNumber(), 2);
}

}  // namespace
}  // namespace engine
