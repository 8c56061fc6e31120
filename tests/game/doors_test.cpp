#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/navigation_agent.h"
#include "engine/quaternion.h"
#include "engine/transform.h"
#include "engine/vector3.h"
#include "game/abstract_open_doors.h"
#include "game/key_locked_door.h"
#include "game/open_doors_animation_trigger.h"
#include "game/open_doors_rotate_trigger.h"
#include "game/open_doors_rotate_trigger_lock.h"
#include "game/open_doors_slide_trigger.h"
#include "game/skeleton_script.h"
#include "tests/game/fixtures.h"

namespace Dreadmere {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kStep = 0.125f;  // exact frame times: a door at speed 1 opens in eight frames
constexpr Vector3 kInside{0, 0, 0};
constexpr Vector3 kPlayerAway{20, 0, 0};
constexpr Vector3 kWalkerAway{-20, 0, 0};

// Writes down every call the counting base makes.
class RecordingDoors : public AbstractOpenDoors {
 public:
  // Belongs to the component, so the door of a newly built scene starts with an empty list.
  std::vector<std::string> calls;
  void AnimateOpen(std::string_view other) override { calls.push_back("open:" + std::string(other)); }
  void AnimateClose(std::string_view other) override { calls.push_back("close:" + std::string(other)); }
  std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<RecordingDoors>(*this);
  }
};

// A level scene with a door at the origin (a 2 x 2 x 2 trigger volume, the door sound on the
// same object, a leaf child), a lock sound on its own object, and an untagged walker with a
// navigation agent standing in for a skeleton. The test adds the door behaviour.
class DoorsTest : public testing::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // Runs on each level build, after the fixture has made the player, so FindWithTag has
    // something to return. The door behaviour is added last, when the door, leaf and lock it may
    // refer to exist.
    extraContent = [this](engine::Scene& s) {
      s.FindWithTag("Player")->transform().SetPosition(kPlayerAway);
      engine::GameObject& door = s.CreateObject("Door");
      auto& trigger = door.AddComponent<engine::BoxCollider>();
      trigger.isTrigger = true;
      // With size 2 this spans y from 0 to 2 and x and z from -1 to 1, so kInside touches the
      // volume and the away positions at x = 20 and -20 are far outside it.
      trigger.center = {0, 1, 0};
      trigger.size = {2, 2, 2};
      door.AddComponent<engine::AudioSource>().clip = testing::NamedClip("door sound");
      engine::GameObject& leaf = s.CreateObject("Leaf");
      leaf.transform().SetParent(&door.transform());
      engine::GameObject& lock = s.CreateObject("Lock");
      lock.AddComponent<engine::AudioSource>().clip = testing::NamedClip("lock sound");
      engine::GameObject& walker = s.CreateObject("Walker");
      walker.AddComponent<engine::NavigationAgent>();
      walker.transform().SetPosition(kWalkerAway);
      if (addDoor) addDoor(door, leaf, lock);
    };
  }

  // Starts level 2 with the player away from the door, and the physics.
  void Start() {
    // The step counts only on the first call, which makes the app; later calls load the level into
    // the same app with the same frame time.
    StartLevel(2, kStep);
    EnablePhysics();
  }

  engine::GameObject& Walker() { return *scene().Find("Walker"); }
  engine::GameObject& Leaf() { return *scene().Find("Door/Leaf"); }
  template <class T>
  T& Door() {
    // Dereferenced without a check, so addDoor must have put a T on the door before Start.
    return *scene().Find("Door")->GetComponent<T>();
  }

  // Moves a body into or out of the trigger volume and runs the frame that notices it.
  void Enter(engine::GameObject& body) {
    body.transform().SetPosition(kInside);
    app().Step();
  }
  void Leave(engine::GameObject& body) {
    // Told apart by address; a body other than the player goes to the walker's side, so the two
    // never share a resting place.
    body.transform().SetPosition(&body == Player() ? kPlayerAway : kWalkerAway);
    app().Step();
  }

  int Plays(const std::string& clip) {
    int n = 0;
    // Counts since the app was made or its audio was last cleared, across repeated calls of Start.
    for (const auto& e : app().audio().events())
      if (e.kind == "play" && e.clip == clip) ++n;
    return n;
  }
  // Degrees the leaf is turned away from a rotation given in Euler angles.
  float LeafAngleFrom(Vector3 euler) {
    // The angle has no sign, so a value near 0 means the leaf stands in the given pose; the tests
    // allow 0.1 degrees.
    return Quaternion::Angle(Leaf().transform().localRotation(), Quaternion::Euler(euler));
  }

  // Read while the scene is built, so it must be set before Start. Fields set here are in place
  // before the component's first frame.
  std::function<void(engine::GameObject& door, engine::GameObject& leaf, engine::GameObject& lock)> addDoor;
};

TEST_F(DoorsTest, OnlyTheFirstEntryAndTheLastExitCallTheDoorAndNameTheBodyCausingThem) {
  struct Move {
    bool player;
    bool enters;
  };
  struct Case {
    const char* name;
    std::vector<Move> moves;
    std::vector<std::string> calls;
  };
  // The walker carries a name but no tag, and its calls end in an empty text, so the argument is
  // the tag of the body. In the last case the walker opens the door and the player, leaving last,
  // closes it.
  const std::vector<Case> cases = {
      {"player alone", {{true, true}, {true, false}}, {"open:Player", "close:Player"}},
      {"walker alone", {{false, true}, {false, false}}, {"open:", "close:"}},
      {"player joins the walker and leaves first",
       {{false, true}, {true, true}, {true, false}, {false, false}},
       {"open:", "close:"}},
      {"walker leaves the player behind",
       {{false, true}, {true, true}, {false, false}, {true, false}},
       {"open:", "close:Player"}},
  };
  addDoor = [](engine::GameObject& door, engine::GameObject&, engine::GameObject&) {
    door.AddComponent<RecordingDoors>();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new door, so neither the count nor the list of calls carries over.
    Start();
    std::vector<int> counts;
    for (const Move m : c.moves) {
      engine::GameObject& body = m.player ? *Player() : Walker();
      m.enters ? Enter(body) : Leave(body);
      counts.push_back(Door<RecordingDoors>().inside_objects_number);
    }
    EXPECT_EQ(Door<RecordingDoors>().calls, c.calls);
    EXPECT_EQ(counts.back(), 0);
    if (c.moves.size() == 4) {
      // The count follows each body, although only the steps 0 to 1 and 1 to 0 call the door.
      EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0}));
    }
  }
}

TEST_F(DoorsTest, TurningDoorSoundsForThePlayerOnlyAndWaitsForTheLastBody) {
  addDoor = [](engine::GameObject& door, engine::GameObject& leaf, engine::GameObject&) {
    auto& d = door.AddComponent<OpenDoorsRotateTrigger>();
    d.animatedGo = leaf;
    d.endRotation = {0, 90, 0};
  };
  Start();
  auto& door = Door<OpenDoorsRotateTrigger>();
  // The test never assigned this field: the door picked up the audio source on its own object.
  EXPECT_EQ(door.door.get(), scene().Find("Door")->GetComponent<engine::AudioSource>());

  Enter(Walker());  // a skeleton walking in opens silently
  EXPECT_EQ(door.animationDirection, 1);
  Enter(*Player());  // joins: no call, no sound
  app().Step(8);
  // Nine or more frames at 0.125 would pass 1, so this also shows that openness stops at the
  // bound.
  EXPECT_FLOAT_EQ(door.openness(), 1);
  Leave(*Player());  // the walker is still inside
  app().Step(2);
  EXPECT_EQ(door.animationDirection, 1);
  EXPECT_FLOAT_EQ(door.openness(), 1);
  Leave(Walker());
  EXPECT_EQ(door.animationDirection, -1);
  app().Step(8);
  EXPECT_FLOAT_EQ(door.openness(), 0);
  // The walker caused both the opening and the closing; the player's visit in between changed only
  // the count.
  EXPECT_EQ(Plays("door sound"), 0);

  Enter(*Player());
  EXPECT_EQ(Plays("door sound"), 1);
  app().Step(8);  // the 0.2 s sound has ended
  Leave(*Player());
  // Closing sounds as well, because here the player is the last body out.
  EXPECT_EQ(Plays("door sound"), 2);
  EXPECT_EQ(door.animationDirection, -1);
}

TEST_F(DoorsTest, PatrollingSkeletonOpensTheDoorSilentlyAndClosesItBehindItself) {
  addDoor = [](engine::GameObject& door, engine::GameObject& leaf, engine::GameObject&) {
    auto& d = door.AddComponent<OpenDoorsRotateTrigger>();
    d.animatedGo = leaf;
    d.endRotation = {0, 90, 0};
    engine::Scene& s = *door.scene();
    engine::GameObject& skeleton = s.CreateObject("Skeleton");
    skeleton.transform().SetPosition({-3, 0, 0});
    skeleton.AddComponent<engine::NavigationAgent>();
    auto& script = skeleton.AddComponent<SkeletonScript>();
    // The route from x = -3 to x = 6 crosses the volume once. The waypoints differ only in z and
    // lie beyond its edge at x = 1, so walking among them does not open the door again.
    for (const Vector3 at : {Vector3{6, 0, 0}, Vector3{6, 0, 1}, Vector3{6, 0, 2}, Vector3{6, 0, 3}}) {
      engine::GameObject& w = s.CreateObject("Waypoint");
      w.transform().SetPosition(at);
      script.waypoints.emplace_back(w);
    }
  };
  engine::LogCapture log;  // the skeleton's line of every frame
  Start();
  auto& door = Door<OpenDoorsRotateTrigger>();
  std::vector<int> directions;
  // 80 frames of 0.125 s give the skeleton 10 s to pass through; only changes of direction are
  // recorded.
  for (int frame = 0; frame < 80; ++frame) {
    app().Step();
    if (directions.empty() || directions.back() != door.animationDirection)
      directions.push_back(door.animationDirection);
  }
  // The direction stays at -1 after the door has shut; 0 occurs only before the first opening.
  EXPECT_EQ(directions, (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(door.inside_objects_number, 0);
  EXPECT_EQ(Plays("door sound"), 0);
}

TEST_F(DoorsTest, KeyLockedDoorOpensOnlyWithExactlyOneKey) {
  struct Case {
    int keys;
    bool opens;
  };
  addDoor = [](engine::GameObject& door, engine::GameObject& leaf, engine::GameObject& lock) {
    auto& d = door.AddComponent<OpenDoorsRotateTrigger1>();
    d.animatedGo = leaf;
    d.endRotation = {0, 90, 0};
    d.doorLock = lock.GetComponent<engine::AudioSource>();
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.keys);
    Start();
    // The app outlives the loop pass, so sounds from the case before would be counted without
    // this.
    app().audio().Clear();
    // Set after Start, because the level controller's first frame resets the key count to 0.
    LevelManagement::KeyNum = c.keys;
    auto& door = Door<OpenDoorsRotateTrigger1>();
    Enter(*Player());
    app().Step(8);
    EXPECT_FLOAT_EQ(door.openness(), c.opens ? 1.0f : 0.0f);
    EXPECT_EQ(door.animationDirection, c.opens ? 1 : 0);
    EXPECT_EQ(Plays("door sound"), c.opens ? 1 : 0);
    EXPECT_EQ(Plays("lock sound"), c.opens ? 0 : 1);
    Leave(*Player());
    app().Step(8);
    Enter(*Player());  // the lock sounds again on every entry
    EXPECT_EQ(Plays("lock sound"), c.opens ? 0 : 2);
    // Opening, closing and opening again make three sounds. The key count is not set again in
    // between, so opening the door does not use the key up.
    EXPECT_EQ(Plays("door sound"), c.opens ? 3 : 0);
  }
}

TEST_F(DoorsTest, KeyLockedDoorStaysOpenWhenTheKeyCountChangedBeforeThePlayerLeaves) {
  addDoor = [](engine::GameObject& door, engine::GameObject& leaf, engine::GameObject& lock) {
    auto& d = door.AddComponent<OpenDoorsRotateTrigger1>();
    d.animatedGo = leaf;
    d.doorLock = lock.GetComponent<engine::AudioSource>();
  };
  Start();
  LevelManagement::KeyNum = 1;
  Enter(*Player());
  app().Step(8);
  // The exit looks at the key count too: with 2 keys the closing is refused, just as an opening
  // would be.
  LevelManagement::KeyNum = 2;
  Leave(*Player());
  app().Step(8);
  auto& door = Door<OpenDoorsRotateTrigger1>();
  EXPECT_EQ(door.animationDirection, 1);
  EXPECT_FLOAT_EQ(door.openness(), 1);
}

TEST_F(DoorsTest, KeyLockedDoorWithoutLockSoundStaysShutQuietly) {
  addDoor = [](engine::GameObject& door, engine::GameObject& leaf, engine::GameObject&) {
    // doorLock is left empty and the key count is 0 after Start, so the refused entry has no sound
    // to play and must cope with that.
    door.AddComponent<OpenDoorsRotateTrigger1>().animatedGo = leaf;
  };
  Start();
  Enter(*Player());
  app().Step(8);
  EXPECT_FLOAT_EQ(Door<OpenDoorsRotateTrigger1>().openness(), 0);
}

// The three turning kinds share the turning routine.
struct TurningKind {
  const char* name;
  // Sets the end pose and speed before the component starts, since the turning doors read their
  // poses only once.
  std::function<void(engine::GameObject& door, engine::GameObject& leaf, float speed)> add;
  // Looks the component up on each call, as every kind is tested in a newly built scene.
  std::function<float(engine::GameObject& door)> openness;
};

// Wraps one door class behind plain functions so a single loop can test them all. T needs
// animatedGo, endRotation, animationSpeed and openness().
template <class T>
TurningKind Turning(const char* name) {
  return {name,
          [](engine::GameObject& door, engine::GameObject& leaf, float speed) {
            auto& d = door.AddComponent<T>();
            d.animatedGo = leaf;
            d.endRotation = {0, 90, 0};
            d.animationSpeed = speed;
          },
          [](engine::GameObject& door) { return door.GetComponent<T>()->openness(); }};
}

const std::vector<TurningKind> kTurningKinds = {
    Turning<OpenDoorsRotateTrigger>("OpenDoorsRotateTrigger"),
    Turning<OpenDoorsRotateTrigger1>("OpenDoorsRotateTrigger1"),
    Turning<OpenDoorsRotateTriggerLock>("OpenDoorsRotateTriggerLock")};

TEST_F(DoorsTest, TurningDoorsOpenAQuarterTurnAtTheirSpeedInGameTime) {
  for (const TurningKind& kind : kTurningKinds) {
    SCOPED_TRACE(kind.name);
    // The reference stays valid after the loop pass because it names an element of kTurningKinds,
    // which lives as long as the program.
    addDoor = [&kind](engine::GameObject& door, engine::GameObject& leaf, engine::GameObject&) {
      kind.add(door, leaf, 2);
    };
    Start();
    LevelManagement::KeyNum = 1;  // for the key-locked kind
    engine::GameObject& door = *scene().Find("Door");
    EXPECT_LT(LeafAngleFrom({0, 0, 0}), 0.1f);

    app().engine().SetTimeScale(0);
    Enter(*Player());
    app().Step(4);
    EXPECT_FLOAT_EQ(kind.openness(door), 0);  // no game time, no motion

    app().engine().SetTimeScale(1);
    app().Step();
    // One frame adds speed times frame time: 2 * 0.125 = 0.25.
    EXPECT_FLOAT_EQ(kind.openness(door), 0.25f);
    app().Step();
    EXPECT_FLOAT_EQ(kind.openness(door), 0.5f);
    // Half open is half of the 90 degrees, so the angle follows openness evenly.
    EXPECT_LT(LeafAngleFrom({0, 45, 0}), 0.1f);
    app().Step(2);  // 0.5 s in all
    EXPECT_FLOAT_EQ(kind.openness(door), 1);
    EXPECT_LT(LeafAngleFrom({0, 90, 0}), 0.1f);
    // LeafAngleFrom builds its target with Quaternion::Euler; turning a vector checks apart from
    // that which way the leaf swings, from +z to +x.
    const Vector3 forward = Leaf().transform().localRotation() * Vector3::Forward();
    EXPECT_NEAR(forward.x, 1, 1e-5);
    EXPECT_NEAR(forward.z, 0, 1e-5);
    app().Step(4);
    EXPECT_FLOAT_EQ(kind.openness(door), 1);  // stays at the bound

    Leave(*Player());
    // The frame of the exit already turns back by 0.25.
    EXPECT_FLOAT_EQ(kind.openness(door), 0.75f);
  }
}

TEST_F(DoorsTest, TurningDoorTakesItsPosesOnceAndHoldsTheStartFromTheFirstFrame) {
  addDoor = [](engine::GameObject& door, engine::GameObject& leaf, engine::GameObject&) {
    auto& d = door.AddComponent<OpenDoorsRotateTriggerLock>();
    d.animatedGo = leaf;
    d.startRotation = {0, 10, 0};
    d.endRotation = {0, 90, 0};
    // A pose that is neither start nor end, so the check after Start shows the door itself moved
    // the leaf to 10 degrees.
    leaf.transform().SetLocalEulerAngles({0, 45, 0});
  };
  Start();
  EXPECT_LT(LeafAngleFrom({0, 10, 0}), 0.1f);
  auto& door = Door<OpenDoorsRotateTriggerLock>();
  // Changed after the first frame, these must have no effect: the open leaf still stands at 90
  // degrees, not 180.
  door.startRotation = {0, 0, 0};
  door.endRotation = {0, 180, 0};
  Enter(*Player());
  app().Step(8);
  EXPECT_LT(LeafAngleFrom({0, 90, 0}), 0.1f);
}

TEST_F(DoorsTest, ClosingWhileOpeningTurnsBackFromWhereTheDoorStands) {
  addDoor = [](engine::GameObject& door, engine::GameObject& leaf, engine::GameObject&) {
    auto& d = door.AddComponent<OpenDoorsRotateTriggerLock>();
    d.animatedGo = leaf;
    d.endRotation = {0, 80, 0};
  };
  Start();
  auto& door = Door<OpenDoorsRotateTriggerLock>();
  Enter(Walker());
  app().Step(3);
  // The entry frame and three more make 4 * 0.125.
  EXPECT_FLOAT_EQ(door.openness(), 0.5f);
  Leave(Walker());
  EXPECT_FLOAT_EQ(door.openness(), 0.375f);
  // 0.375 of 80 degrees is 30, one frame back from the 40 reached while opening.
  EXPECT_LT(LeafAngleFrom({0, 30, 0}), 0.1f);
  app().Step(10);
  EXPECT_FLOAT_EQ(door.openness(), 0);
}

TEST_F(DoorsTest, SlidingDoorMovesBetweenPositionsReadEveryFrame) {
  addDoor = [](engine::GameObject& door, engine::GameObject& leaf, engine::GameObject&) {
    auto& d = door.AddComponent<OpenDoorsSlideTrigger>();
    d.animatedGo = leaf;
    d.startPosition = {1, 0, 0};
    d.endPosition = {3, 0, 0};
    leaf.transform().SetLocalPosition({7, 7, 7});
  };
  Start();
  EXPECT_EQ(Leaf().transform().localPosition(), (Vector3{1, 0, 0}));
  auto& door = Door<OpenDoorsSlideTrigger>();
  Enter(*Player());
  app().Step();
  // Two frames give openness 0.25, and 1 + 0.25 * (3 - 1) = 1.5.
  EXPECT_EQ(Leaf().transform().localPosition(), (Vector3{1.5f, 0, 0}));
  door.endPosition = {5, 0, 0};
  app().Step();
  // Openness is now 0.375 and the new end counts at once: 1 + 0.375 * (5 - 1) = 2.5. With the old
  // end it would be 1.75.
  EXPECT_EQ(Leaf().transform().localPosition(), (Vector3{2.5f, 0, 0}));
  Leave(*Player());
  // Back to openness 0.25, which with the end at 5 is x = 2.
  EXPECT_EQ(Leaf().transform().localPosition(), (Vector3{2, 0, 0}));
  app().Step(8);
  EXPECT_EQ(Leaf().transform().localPosition(), (Vector3{1, 0, 0}));
  EXPECT_EQ(Plays("door sound"), 0);
}

std::shared_ptr<engine::AnimationClip> DoorOpenClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "DoorOpen";
  clip->length = 1;
  // The track names the leaf by its path below the door and turns it from 0 to 90 degrees between
  // 0 s and 1 s, matching the clip's length.
  clip->tracks.push_back({"Leaf", {}, {{0, {0, 0, 0}}, {1, {0, 90, 0}}}});
  return clip;
}

TEST_F(DoorsTest, ClipDoorPlaysForwardsAndReversesTheRunningClip) {
  addDoor = [](engine::GameObject& door, engine::GameObject&, engine::GameObject&) {
    auto& clips = door.AddComponent<engine::Animation>();
    clips.AddClip(DoorOpenClip());
    door.AddComponent<OpenDoorsAnimationTrigger>().doors_animation = clips;
  };
  Start();
  auto& clips = *scene().Find("Door")->GetComponent<engine::Animation>();
  // Held for the whole test, as the door changes speed and time on this one state.
  engine::AnimationState& state = *clips.State("DoorOpen");

  Enter(*Player());  // plays from the next update on
  app().Step(3);
  EXPECT_TRUE(clips.IsPlaying("DoorOpen"));
  EXPECT_FLOAT_EQ(state.speed, 1);
  EXPECT_FLOAT_EQ(state.time, 0.5f);
  Leave(*Player());  // reversed where it stands
  EXPECT_FLOAT_EQ(state.speed, -1);
  // 0.5 less one frame of 0.125: the time runs on from where it stood instead of jumping to an
  // end.
  EXPECT_FLOAT_EQ(state.time, 0.375f);
  app().Step(4);
  EXPECT_FALSE(clips.isPlaying());
  EXPECT_FLOAT_EQ(state.time, 0);

  // Picked up at the next entry; each frame now moves the clip by 0.25.
  Door<OpenDoorsAnimationTrigger>().animationSpeed = 2;
  Enter(*Player());
  app().Step(4);
  EXPECT_FALSE(clips.isPlaying());  // fully open after 0.5 s
  EXPECT_FLOAT_EQ(state.time, 1);
  EXPECT_LT(LeafAngleFrom({0, 90, 0}), 0.1f);
  Leave(*Player());  // from the end backwards
  EXPECT_TRUE(clips.isPlaying());
  EXPECT_FLOAT_EQ(state.speed, -2);
  // The finished clip restarts from its end at 1, and the exit frame takes off 2 * 0.125.
  EXPECT_FLOAT_EQ(state.time, 0.75f);
}

TEST_F(DoorsTest, ClipDoorWithoutItsClipWarnsAndStaysPut) {
  addDoor = [](engine::GameObject& door, engine::GameObject&, engine::GameObject&) {
    auto& clips = door.AddComponent<engine::Animation>();
    door.AddComponent<OpenDoorsAnimationTrigger>().doors_animation = clips;
    // A second door component on the same object, so each entry and exit reaches both.
    door.AddComponent<OpenDoorsAnimationTrigger>();  // no clip player at all
  };
  engine::LogCapture log;
  Start();
  Enter(*Player());
  Leave(*Player());
  int warnings = 0;
  for (const auto& e : log.Entries())
    if (e.level == engine::LogLevel::Warning && e.text == "Door has no animation clip \"DoorOpen\"")
      ++warnings;
  // Two components warn once on the entry and once on the exit. The count below still returns to
  // 0, so a missing clip does not disturb it.
  EXPECT_EQ(warnings, 4);
  EXPECT_EQ(Door<OpenDoorsAnimationTrigger>().inside_objects_number, 0);
}

}  // namespace
}  // namespace Dreadmere
