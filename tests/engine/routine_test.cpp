/*
 * Drives coroutine routines by calling Engine::Frame by hand with fixed steps, and reads from the
 * component when they resumed and how many are still running. The cases cover timed waits, frozen
 * time, conditions, exceptions, and owners destroyed while a routine is suspended or running.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/engine.h"

namespace engine {
namespace {

struct Waiter : ComponentOf<Waiter> {
  std::vector<double> resumedAt;
  Routine WaitHalfSecond() {
    co_await WaitForSeconds{0.5f};
    // Records the scaled engine time at each resumption, so a test can check the exact frame.
    resumedAt.push_back(engine()->time().time);
    co_await NextFrame{};
    resumedAt.push_back(engine()->time().time);
  }
  Routine Forever() {
    for (;;) co_await NextFrame{};
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  // Declared after engine because its initialiser uses it. The reference dangles once a test
  // destroys the object.
  Waiter& waiter = engine.scene().CreateObject("W").AddComponent<Waiter>();
};

TEST_F(RoutineTest, HalfSecondWaitResumesOnTheFirstFrameAtItsEnd) {
  // Moves the clock off zero, so the wait has to count from the start of the routine. Steps of
  // 0.25 are exact in binary, which allows the equality checks below.
  engine.Frame(0.25f);  // time 0.25
  waiter.StartRoutine(waiter.WaitHalfSecond());
  engine.Frame(0.25f);  // 0.5
  EXPECT_TRUE(waiter.resumedAt.empty());
  engine.Frame(0.25f);  // 0.75 = start + 0.5
  EXPECT_EQ(waiter.resumedAt, (std::vector<double>{0.75}));
  // NextFrame resumes at 1.0, the body then ends, and the finished routine leaves the count.
  engine.Frame(0.25f);
  EXPECT_EQ(waiter.resumedAt, (std::vector<double>{0.75, 1.0}));
  EXPECT_EQ(waiter.RoutineCount(), 0);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaits) {
  waiter.StartRoutine(waiter.WaitHalfSecond());
  engine.SetTimeScale(0);
  // Twenty frames of 0.25 are 5 seconds unscaled, ten times the wait, yet scaled time stays at 0.
  for (int i = 0; i < 20; ++i) engine.Frame(0.25f);
  EXPECT_TRUE(waiter.resumedAt.empty());
  engine.SetTimeScale(1);
  // Scaled time reaches 0.25 here and 0.5 in the next frame, when the wait is due.
  engine.Frame(0.25f);
  EXPECT_TRUE(waiter.resumedAt.empty());
  engine.Frame(0.25f);
  EXPECT_EQ(waiter.resumedAt.size(), 1u);
}

TEST_F(RoutineTest, StopAllAndDestructionEndRoutines) {
  waiter.StartRoutine(waiter.Forever());
  waiter.StartRoutine(waiter.Forever());
  EXPECT_EQ(waiter.RoutineCount(), 2);
  engine.Frame(0.1f);
  waiter.StopAllRoutines();
  EXPECT_EQ(waiter.RoutineCount(), 0);
  waiter.StartRoutine(waiter.Forever());
  engine.scene().Destroy(waiter.gameObject());
  engine.Frame(0.1f);  // frees the component and its routine frame (ASan checks the rest)
  EXPECT_EQ(engine.scene().ObjectCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndErrors) {
  bool open = false;
  bool passed = false;
  struct Gate : ComponentOf<Gate> {
    // A local struct can't use the test's local variables, so their addresses come in as
    // parameters, which the coroutine frame keeps across suspension.
    Routine Run(bool* open, bool* passed) {
      co_await WaitUntil{[open] { return *open; }};
      *passed = true;
    }
  };
  Gate& gate = engine.scene().CreateObject("G").AddComponent<Gate>();
  gate.StartRoutine(gate.Run(&open, &passed));
  engine.Frame(0.1f);
  EXPECT_FALSE(passed);
  open = true;
  engine.Frame(0.1f);
  EXPECT_TRUE(passed);

  LogCapture log;
  waiter.StartRoutine(waiter.Throws());
  // The exception doesn't escape Frame: it ends up in the log as an error, and the routine is
  // dropped.
  engine.Frame(0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(waiter.RoutineCount(), 0);
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectIsSafe) {
  struct SelfDestruct : ComponentOf<SelfDestruct> {
    Routine Run() {
      co_await NextFrame{};
      // The routine is still executing when its owner goes, so its own frame must last at least
      // until the next co_await suspends it.
      gameObject().scene()->DestroyImmediate(gameObject());
      co_await NextFrame{};  // never resumed
      ADD_FAILURE() << "resumed after destruction";
    }
  };
  SelfDestruct& s = engine.scene().CreateObject("S").AddComponent<SelfDestruct>();
  Ref<SelfDestruct> ref = s;
  s.StartRoutine(s.Run());
  engine.Frame(0.1f);
  EXPECT_FALSE(ref);
  // A second frame gives a routine left in some queue the chance to resume, which would hit
  // ADD_FAILURE.
  engine.Frame(0.1f);
}

}  // namespace
}  // namespace engine
