/*
 * Steps an Engine by hand, one Frame call at a time, and checks its clock, the order of work
 * within a frame and the moment a scene load takes effect. Observers sit inside the frame: a
 * component that counts its updates, and a physics hook that notes each step and the count it saw
 * then. Steps whose sums are compared are 0.25 or 0.5, which floats hold exactly, so plain
 * equality works.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

int g_survivesSceneLoads = 0;  // a process-wide static, as the game keeps its shared state

struct Ticker : ComponentOf<Ticker> {
  int updates = 0;
  void Update() override { ++updates; }
};

struct PhysicsProbe : FrameStepHook {
  std::vector<float> steps;
  // Stays -1 until a step runs with a component to watch, so a hook that was not called cannot
  // pass for one that saw 0 updates.
  int updatesSeenAtStep = -1;
  Ticker* watched = nullptr;
  void PhysicsStep(Scene&, float dt) override {
    steps.push_back(dt);
    if (watched) updatesSeenAtStep = watched->updates;
  }
};

TEST(EngineTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
  Engine engine;
  engine.Frame(0.25f);
  engine.SetTimeScale(0);
  engine.Frame(0.25f);
  EXPECT_EQ(engine.time().time, 0.25);
  EXPECT_EQ(engine.time().deltaTime, 0.0f);
  EXPECT_EQ(engine.time().unscaledTime, 0.5);
  EXPECT_EQ(engine.time().frameCount, 2);
  engine.SetTimeScale(2);
  engine.Frame(0.25f);
  // Game time adds 0.25, then 0, then 0.25 * 2, which makes 0.75.
  EXPECT_EQ(engine.time().time, 0.75);
  engine.SetTimeScale(-3);  // refused as 0
  EXPECT_EQ(engine.time().timeScale, 0.0f);
  engine.Frame(-1.0f);  // a negative step counts as 0
  EXPECT_EQ(engine.time().unscaledTime, 0.75);
}

TEST(EngineTest, PhysicsHookRunsBeforeUpdates) {
  Engine engine;
  PhysicsProbe probe;
  engine.AddFrameStepHook(&probe);
  probe.watched = &engine.scene().CreateObject("T").AddComponent<Ticker>();
  engine.Frame(0.5f);
  EXPECT_EQ(probe.updatesSeenAtStep, 0);
  EXPECT_EQ(probe.watched->updates, 1);
  engine.SetTimeScale(0.5f);
  engine.Frame(0.5f);
  // The hook gets scaled time: 0.5 * 1, then 0.5 * 0.5.
  EXPECT_EQ(probe.steps, (std::vector<float>{0.5f, 0.25f}));
}

TEST(EngineTest, SceneLoadAtFrameEndReplacesEveryObjectAndStaticsPersist) {
  Engine engine;
  engine.RegisterScene(1, [](Scene& s) {
    s.CreateObject("LevelOne").AddComponent<Ticker>();
    ++g_survivesSceneLoads;
  });
  engine.RegisterScene(2, [](Scene& s) { s.CreateObject("LevelTwo"); });
  g_survivesSceneLoads = 0;
  engine.LoadSceneNow(1);
  EXPECT_EQ(engine.activeSceneNumber(), 1);
  Ref<GameObject> one = engine.scene().Find("LevelOne");
  ASSERT_TRUE(one);
  engine.Frame(0.5f);
  EXPECT_EQ(engine.time().timeSinceLevelLoad, 0.5);

  struct Loader : ComponentOf<Loader> {
    bool* sawOldScene = nullptr;
    void Update() override {
      engine()->LoadScene(2);
      *sawOldScene = engine()->activeSceneNumber() == 1;  // the load waits for the frame's end
    }
  };
  bool sawOldScene = false;
  Loader& loader = engine.scene().CreateObject("Loader").AddComponent<Loader>();
  loader.sawOldScene = &sawOldScene;
  // The load destroys the loader, so the plain reference must not be used after the frame; the Ref
  // can still be asked and then tests false.
  Ref<Loader> loaderRef = loader;
  engine.Frame(0.5f);
  EXPECT_TRUE(sawOldScene);
  EXPECT_EQ(engine.activeSceneNumber(), 2);
  EXPECT_FALSE(one);
  EXPECT_FALSE(loaderRef);
  EXPECT_EQ(engine.scene().ObjectCount(), 1u);
  EXPECT_NE(engine.scene().Find("LevelTwo"), nullptr);
  EXPECT_EQ(engine.time().timeSinceLevelLoad, 0.0);
  // Still 1: the builder of scene 1 ran once, and replacing the scene did not reset the static.
  EXPECT_EQ(g_survivesSceneLoads, 1);
  LogCapture log;
  engine.LoadScene(99);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "99"));
  engine.Frame(0.5f);
  EXPECT_EQ(engine.activeSceneNumber(), 2);
}

TEST(EngineTest, ObjectsCreatedDuringUpdateJoinNextFrame) {
  Engine engine;
  struct Spawner : ComponentOf<Spawner> {
    Ticker* spawned = nullptr;
    void Update() override {
      // The null check limits this to one child, so the second frame updates the same Ticker.
      if (!spawned) spawned = &gameObject().scene()->CreateObject("Child").AddComponent<Ticker>();
    }
  };
  Spawner& s = engine.scene().CreateObject("S").AddComponent<Spawner>();
  engine.Frame(0.1f);
  ASSERT_NE(s.spawned, nullptr);
  EXPECT_EQ(s.spawned->updates, 0);
  engine.Frame(0.1f);
  EXPECT_EQ(s.spawned->updates, 1);
}

}  // namespace
}  // namespace engine
