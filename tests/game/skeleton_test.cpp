/*
 * Follows the skeleton through its three states: patrolling waypoints, chasing the player and
 * attacking. The fixture describes one skeleton in extraContent, and a test starts the level with
 * the player far away, then often sets the state flags by hand and places the player at a chosen
 * distance before stepping frames. State is read both from the script's flags and from the
 * animator, which should agree once a frame has run. Without physics the agent stands still, so
 * distances stay exact; tests about walking or the trigger turn physics on.
 */
#include "game/skeleton_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/navigation_agent.h"
#include "engine/transform.h"
#include "engine/vector3.h"
#include "tests/game/fixtures.h"

namespace Dreadmere {
namespace {

using engine::Vector3;

// About 141 units from the origin, well outside both the trigger volume and the chase range of 11.
constexpr Vector3 kFarAway{100, 0, 100};

// A level scene with one skeleton at the origin: agent, animator, chase sound, a 6 x 2 x 6
// trigger volume, and four waypoints on a 6-unit square.
class SkeletonTest : public testing::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // Only stored here and run by StartLevel. It captures this, so an adjustSkeleton assigned
    // later in a test body is still picked up.
    extraContent = [this](engine::Scene& s) {
      std::vector<engine::Ref<engine::GameObject>> waypoints;
      for (const Vector3 at : kWaypoints) {
        // All four share one name, so they are told apart only by their order in the list.
        engine::GameObject& w = s.CreateObject("Waypoint");
        w.transform().SetPosition(at);
        waypoints.emplace_back(w);
      }
      engine::GameObject& skeleton = s.CreateObject("Skeleton");
      skeleton.AddComponent<engine::NavigationAgent>();
      skeleton.AddComponent<engine::Animator>();
      skeleton.AddComponent<engine::AudioSource>().clip = testing::NamedClip("chase");
      auto& trigger = skeleton.AddComponent<engine::BoxCollider>();
      trigger.isTrigger = true;
      trigger.center = {0, 1, 0};
      // Reaches 3 units from the skeleton along x and z, and from the ground up to a height of 2.
      trigger.size = {6, 2, 6};
      skeleton.AddComponent<SkeletonScript>().waypoints = waypoints;
      // Runs after everything is in place, so a test can change the script's fields before its
      // first frame.
      if (adjustSkeleton) adjustSkeleton(skeleton);
    };
  }

  // Starts level 2 (no tutorial) with the player far away.
  void StartWithPlayerAway(float step = 1.0f / 60.0f) {
    // The player is moved only once the level has started. Tests that want physics enable it after
    // this call, when the player is already outside the trigger.
    StartLevel(2, step);
    PlacePlayer(kFarAway);
  }

  void PlacePlayer(Vector3 at) { Player()->transform().SetPosition(at); }
  engine::GameObject& SkeletonObject() { return *scene().Find("Skeleton"); }
  SkeletonScript& Skeleton() { return *SkeletonObject().GetComponent<SkeletonScript>(); }
  engine::NavigationAgent& Agent() { return *SkeletonObject().GetComponent<engine::NavigationAgent>(); }
  engine::Animator& Animator() { return *SkeletonObject().GetComponent<engine::Animator>(); }
  engine::AudioSource& ChaseSound() { return *SkeletonObject().GetComponent<engine::AudioSource>(); }

  // Walking, running, attacking, as the script holds them and as the animator shows them.
  struct Flags {
    bool walking, running, attacking;
    // Lets a single EXPECT_EQ compare all three flags, so a state left on beside another one is
    // noticed.
    bool operator==(const Flags&) const = default;
  };
  Flags ScriptFlags() { return {Skeleton().isWalking, Skeleton().isRunning, Skeleton().isAttacking}; }
  Flags AnimatorFlags() {
    return {Animator().GetBool("isWalking"), Animator().GetBool("isRunning"),
            Animator().GetBool("isAttacking")};
  }
  int ChaseSoundEvents(const std::string& kind) {
    int n = 0;
    for (const auto& e : app().audio().events())
      if (e.kind == kind && e.clip == "chase") ++n;
    return n;
  }

  // The script counts waypoints from 1: targetNum 1 means entry 0 here.
  static constexpr Vector3 kWaypoints[4] = {{6, 0, 0}, {6, 0, 6}, {0, 0, 6}, {0, 0, 0}};
  // In each of the three states exactly one flag is set.
  static constexpr Flags kPatrol{true, false, false};
  static constexpr Flags kChase{false, true, false};
  static constexpr Flags kAttack{false, false, true};

  std::function<void(engine::GameObject&)> adjustSkeleton;
  engine::LogCapture log_;  // the skeleton writes a line every frame
};

TEST_F(SkeletonTest, StartsPatrollingWithItsOwnPartsAndThePlayersController) {
  StartWithPlayerAway();
  SkeletonScript& s = Skeleton();
  EXPECT_EQ(s.agent.get(), &Agent());
  EXPECT_EQ(s.animator.get(), &Animator());
  EXPECT_EQ(s.audioSource.get(), &ChaseSound());
  EXPECT_EQ(s.player.get(), Player());
  EXPECT_EQ(s.levelManagement.get(), Level());
  EXPECT_EQ(ScriptFlags(), kPatrol);
  EXPECT_EQ(AnimatorFlags(), kPatrol);
  EXPECT_FLOAT_EQ(Agent().speed, 1);
  EXPECT_EQ(Agent().destination(), kWaypoints[0]);
}

TEST_F(SkeletonTest, PatrolsTheFourWaypointsInTurnAndTurnsWithinReach) {
  StartWithPlayerAway();
  EnablePhysics();
  std::vector<int> order = {Skeleton().targetNum};
  // At most 2400 frames, 40 s at 60 frames per second. Five legs of roughly 6 units at speed 1
  // need about 30 s, and the loop ends as soon as six numbers are collected.
  for (int frame = 0; frame < 60 * 40 && order.size() < 6; ++frame) {
    const int before = Skeleton().targetNum;
    // Taken before the step, because the frame that arrives changes targetNum.
    const Vector3 aimedAt = kWaypoints[before - 1];
    app().Step();
    const int after = Skeleton().targetNum;
    if (after == before) {
      EXPECT_EQ(Agent().destination(), kWaypoints[after - 1]);
      continue;
    }
    order.push_back(after);
    EXPECT_LE(Vector3::Distance(SkeletonObject().transform().position(), aimedAt), 1.5f);
    // The destination is left alone in the frame that turns.
    EXPECT_EQ(Agent().destination(), aimedAt);
  }
  // After waypoint 4 the count goes back to 1, not to 0 or 5.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 1, 2}));
  EXPECT_EQ(ScriptFlags(), kPatrol);
  EXPECT_EQ(AnimatorFlags(), kPatrol);
  EXPECT_EQ(ChaseSoundEvents("play"), 0);
}

TEST_F(SkeletonTest, WaypointNumbersOutsideTheListLeaveTheAgentAlone) {
  struct Case {
    int targetNum;
    std::size_t waypointCount;
  };
  // One number past the end, one below the first, and one that would be valid but for a list cut
  // to two entries.
  for (const Case c : {Case{5, 4}, Case{0, 4}, Case{3, 2}}) {
    SCOPED_TRACE(c.targetNum);
    adjustSkeleton = [c](engine::GameObject& o) {
      auto* s = o.GetComponent<SkeletonScript>();
      s->targetNum = c.targetNum;
      s->waypoints.resize(c.waypointCount);
    };
    StartWithPlayerAway();
    app().Step(5);
    EXPECT_FALSE(Agent().hasPath());
    // The number is left as it is, neither clamped nor wrapped, and the skeleton stays in the
    // patrol state without a path.
    EXPECT_EQ(Skeleton().targetNum, c.targetNum);
    EXPECT_EQ(ScriptFlags(), kPatrol);
  }
}

TEST_F(SkeletonTest, PlayerEnteringTheTriggerStartsTheChaseWithItsSound) {
  StartWithPlayerAway();
  EnablePhysics();
  app().Step();
  // Inside the trigger, which reaches 3 units, yet beyond the attack distance of 2.3, so the same
  // frame chases and does not go on to attack.
  PlacePlayer({2.5f, 0, 0});
  app().Step();  // the physics step sees the entry, the update chases
  EXPECT_EQ(ScriptFlags(), kChase);
  EXPECT_EQ(AnimatorFlags(), kChase);
  EXPECT_FLOAT_EQ(Agent().speed, 3);
  EXPECT_EQ(Agent().destination(), Player()->transform().position());
  EXPECT_TRUE(Skeleton().is_Playing);
  EXPECT_TRUE(ChaseSound().isPlaying());
  EXPECT_EQ(ChaseSoundEvents("play"), 1);
  app().Step(10);
  EXPECT_EQ(ChaseSoundEvents("play"), 1);  // started once, not every frame
}

TEST_F(SkeletonTest, TriggerEntryChasesOnlyThePlayerAndOnlyWhileTheLevelRuns) {
  StartWithPlayerAway();
  engine::GameObject& stranger = scene().CreateObject("Another skeleton");
  struct Case {
    const char* name;
    bool byPlayer, ended, lost;
    Flags after;
  };
  // Each case starts from the attack flags, so the outcomes can be told apart: the player starts a
  // chase, a finished or lost level forces patrol, and a stranger leaves the flags untouched.
  for (const Case c :
       {Case{"running", true, false, false, kChase}, Case{"ended", true, true, false, kPatrol},
        Case{"lost", true, false, true, kPatrol}, Case{"not the player", false, false, false, kAttack}}) {
    SCOPED_TRACE(c.name);
    LevelManagement::EndLevel = c.ended;
    Level()->Dead = c.lost;
    Skeleton().isWalking = false;
    Skeleton().isRunning = false;
    Skeleton().isAttacking = true;
    // Called directly without a step, so no update can change the flags before they are compared.
    Skeleton().OnTriggerEnter(c.byPlayer ? *Player() : stranger);
    EXPECT_EQ(ScriptFlags(), c.after);
  }
}

// Pins both limits: an attack needs less than 2.3, while 2.3 and 11 themselves still mean chase
// and anything beyond 11 gives up.
TEST_F(SkeletonTest, ChaseDistanceDecidesBetweenAttackChaseAndPatrol) {
  struct Case {
    float distance;
    Flags after;
  };
  // No physics here, so the agent stands still and the distance stays as placed.
  for (const Case c : {Case{2.29f, kAttack}, Case{2.3f, kChase}, Case{11, kChase}, Case{11.01f, kPatrol}}) {
    SCOPED_TRACE(c.distance);
    StartWithPlayerAway();
    Skeleton().isWalking = false;
    Skeleton().isRunning = true;
    PlacePlayer({c.distance, 0, 0});
    app().Step();
    EXPECT_EQ(ScriptFlags(), c.after);
    // Choosing to attack stops the agent in that frame. Giving up leaves the chase speed of 3 in
    // place for the moment.
    EXPECT_FLOAT_EQ(Agent().speed, c.after == kAttack ? 0.0f : 3.0f);
  }
}

TEST_F(SkeletonTest, GivingUpResumesThePatrolAtTheCurrentWaypoint) {
  StartWithPlayerAway();
  Skeleton().targetNum = 3;
  Skeleton().isWalking = false;
  Skeleton().isRunning = true;
  app().Step();  // player 141 units away
  EXPECT_EQ(ScriptFlags(), kPatrol);
  // The frame that gives up only changes the state; the next one aims the agent again, at entry 2
  // for targetNum 3.
  app().Step();
  EXPECT_EQ(Agent().destination(), kWaypoints[2]);
  EXPECT_FALSE(ChaseSound().isPlaying());
  EXPECT_FALSE(Skeleton().is_Playing);
}

TEST_F(SkeletonTest, AttackLandsHalfASecondLaterEvenWhenThePlayerSteppedAway) {
  StartWithPlayerAway(0.125f);  // exact frame times: 0.5 s is four frames
  Skeleton().isWalking = false;
  Skeleton().isRunning = true;
  PlacePlayer({1, 0, 0});
  // Changes only the state, since 1 is below 2.3. The blow itself begins in the following frame.
  app().Step();
  ASSERT_EQ(ScriptFlags(), kAttack);
  app().Step();  // the attack starts
  EXPECT_TRUE(Skeleton().hasAttacked);
  EXPECT_EQ(AnimatorFlags(), kAttack);
  EXPECT_EQ(Agent().destination(), (Vector3{1, 0, 0}));
  EXPECT_FLOAT_EQ(Agent().speed, 1);

  // Moved away after the attack has begun: the hit is already on its way and does not measure the
  // distance again.
  PlacePlayer({50, 0, 0});
  app().Step(3);
  EXPECT_EQ(LevelManagement::currentHealth, 100);
  // The fourth frame after the start, 4 x 0.125 = 0.5 s, takes 25 health.
  app().Step();
  EXPECT_EQ(LevelManagement::currentHealth, 75);
  EXPECT_TRUE(HitScreen()->activeSelf());

  app().Step(11);  // 1.5 s after the hit, less one frame
  EXPECT_EQ(ScriptFlags(), kAttack);
  // The twelfth frame after the hit, 12 x 0.125 = 1.5 s. The state returns to chase whatever the
  // distance, and the next frame judges it.
  app().Step();
  EXPECT_EQ(ScriptFlags(), kChase);
  EXPECT_FALSE(Skeleton().hasAttacked);
  EXPECT_EQ(Agent().destination(), (Vector3{50, 0, 0}));
  app().Step();  // too far to chase
  EXPECT_EQ(ScriptFlags(), kPatrol);
  EXPECT_EQ(LevelManagement::currentHealth, 75);
}

TEST_F(SkeletonTest, PlayerWhoStaysCloseIsHitEveryTwoSecondsAndTwoFrames) {
  StartWithPlayerAway(0.125f);
  Skeleton().isWalking = false;
  Skeleton().isRunning = true;
  PlacePlayer({1, 0, 0});
  std::vector<long long> hitFrames;
  int health = LevelManagement::currentHealth;
  // The first hit comes in frame 6, two to start and four to land, and the others in frames 24 and
  // 42, so 60 is ample.
  for (int frame = 0; frame < 60 && hitFrames.size() < 3; ++frame) {
    app().Step();
    if (LevelManagement::currentHealth != health) {
      EXPECT_EQ(LevelManagement::currentHealth, health - 25);
      health = LevelManagement::currentHealth;
      hitFrames.push_back(app().engine().time().frameCount);
    }
  }
  ASSERT_EQ(hitFrames.size(), 3u);
  // From hit to hit: 12 frames of recovery, one to choose the attack, one to start it and 4 until
  // it lands, which makes 18 frames or 2.25 s.
  EXPECT_EQ(hitFrames[1] - hitFrames[0], 18);  // 16 frames of waiting plus two to start again
  EXPECT_EQ(hitFrames[2] - hitFrames[1], 18);
}

TEST_F(SkeletonTest, LevelEndDuringAnAttackSendsTheSkeletonHomeButTheHitStillLands) {
  StartWithPlayerAway(0.125f);
  Skeleton().isWalking = false;
  Skeleton().isRunning = true;
  PlacePlayer({1, 0, 0});
  app().Step(2);
  ASSERT_TRUE(Skeleton().hasAttacked);
  LevelManagement::EndLevel = true;
  app().Step();
  EXPECT_EQ(ScriptFlags(), kPatrol);
  // With the frame above, these make the four frames since the attack started, so the hit lands
  // although the skeleton is already patrolling.
  app().Step(3);
  EXPECT_EQ(LevelManagement::currentHealth, 75);
}

TEST_F(SkeletonTest, WritesThePauseFlagEveryFrame) {
  StartWithPlayerAway();
  // Drops the lines written while the level started, so the count below begins with the next
  // frame.
  log_.Clear();
  app().Step(3);
  LevelManagement::Pause = true;
  app().Step(2);
  std::vector<std::string> lines;
  for (const auto& e : log_.Entries())
    if (e.text.rfind("Pause=", 0) == 0) {
      EXPECT_EQ(e.level, engine::LogLevel::Info);
      lines.push_back(e.text);
    }
  EXPECT_EQ(lines, (std::vector<std::string>{"Pause=False", "Pause=False", "Pause=False", "Pause=True",
                                             "Pause=True"}));
}

TEST_F(SkeletonTest, PauseSilencesTheChaseButTheSkeletonKeepsChasing) {
  StartWithPlayerAway();
  Skeleton().isWalking = false;
  Skeleton().isRunning = true;
  // Between 2.3 and 11, and without physics it stays there, so every frame is a chase frame.
  PlacePlayer({5, 0, 0});
  app().Step();
  ASSERT_TRUE(ChaseSound().isPlaying());
  LevelManagement::Pause = true;
  for (int frame = 0; frame < 3; ++frame) {
    app().Step();
    EXPECT_FALSE(ChaseSound().isPlaying());
    EXPECT_FALSE(Skeleton().is_Playing);
    EXPECT_EQ(ScriptFlags(), kChase);
    EXPECT_FLOAT_EQ(Agent().speed, 3);
  }
  // Paused at the end of the first paused frame, then restarted from the start by every later
  // chase frame and paused again at its end.
  EXPECT_EQ(ChaseSoundEvents("play"), 3);
  // One play comes from before the pause. The first paused frame only pauses; the second and third
  // each stop, play and pause, giving 1 + 2 plays, 2 stops and 3 pauses.
  EXPECT_EQ(ChaseSoundEvents("stop"), 2);
  EXPECT_EQ(ChaseSoundEvents("pause"), 3);
  LevelManagement::Pause = false;
  app().Step();
  EXPECT_TRUE(ChaseSound().isPlaying());
  // A time of 0 shows that the clip begins again after the pause and does not resume where it was.
  EXPECT_FLOAT_EQ(ChaseSound().time(), 0);
}

}  // namespace
}  // namespace Dreadmere
