#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/collider.h"
#include "engine/quaternion.h"
#include "game/candy_kinds.h"
#include "game/cauldron.h"
#include "game/endpoint.h"
#include "game/key_spin.h"
#include "tests/game/fixtures.h"

namespace Dreadmere {
namespace {

using LM = LevelManagement;

class PickupsTest : public testing::LevelFixture {
 protected:
  // A contact as the physics reports it to a pickup: the touching object, and its shape if any.
  static engine::ContactHit TouchedBy(engine::GameObject& other, engine::Component* shape = nullptr) {
    engine::ContactHit hit;
    hit.other = &other;
    // May stay null: the candies then judge the contact by the touching object itself, as the
    // tests that pass only the player show.
    hit.otherCollider = shape;
    return hit;
  }

  engine::GameObject& AddObject(std::string name, engine::Vector3 position = {}) {
    engine::GameObject& o = scene().CreateObject(std::move(name));
    o.transform().SetPosition(position);
    return o;
  }

  // Each comparison adds 0 or 1, so the sum is the number of times this clip was started.
  int PlayEventsOf(const std::string& clip) {
    int n = 0;
    for (const auto& e : app().audio().events()) n += e.kind == "play" && e.clip == clip;
    return n;
  }
};

// ---- candy ----

struct CandyCase {
  const char* name;
  // One signature for all candy types, so a single parameterized test can build any of them. The
  // base class reference is enough because OnContact is called through it.
  std::function<engine::Component&(engine::GameObject&, std::shared_ptr<engine::SoundClip>)> add;
  int healthBefore, healthAfter, scoreAdded;
};

// T needs a candySound member; the candy classes are reached here only through that member and the
// component base.
template <class T>
engine::Component& AddCandy(engine::GameObject& o, std::shared_ptr<engine::SoundClip> sound) {
  T& candy = o.AddComponent<T>();
  candy.candySound = std::move(sound);
  return candy;
}

class CandyKindTest : public PickupsTest, public ::testing::WithParamInterface<CandyCase> {};

TEST_P(CandyKindTest, PlayerTouchRaisesHealthAndScoreAndRemovesTheCandy) {
  const CandyCase& k = GetParam();
  // Has to be set before StartLevel, which builds the scene from it.
  extraContent = [&](engine::Scene& s) {
    engine::GameObject& o = s.CreateObject("Candy");
    o.transform().SetPosition({3, 0, 4});
    k.add(o, testing::NamedClip("candy sound"));
  };
  StartLevel(2);
  engine::Ref<engine::GameObject> candy = scene().Find("Candy");
  // Set after the level has started, so the expected values do not depend on what starting a level
  // does to these static members.
  LM::currentHealth = k.healthBefore;
  LM::Score = 50;
  LM::guiMethod = 2;

  // The candy was the last component added to its object, so back() finds it without knowing its
  // type.
  candy->components().back()->OnContact(TouchedBy(*Player()));
  EXPECT_EQ(LM::currentHealth, k.healthAfter);
  EXPECT_EQ(LM::Score, 50 + k.scoreAdded);
  EXPECT_EQ(LM::guiMethod, 2);  // only level 1's tutorial reacts to candy
  EXPECT_EQ(PlayEventsOf("candy sound"), 1);

  app().Step();
  EXPECT_FALSE(candy);
  // The sound plays from its own object where the candy stood, outliving it.
  engine::GameObject* oneShot = scene().Find("One shot audio");
  // Stops here on null, because the next line dereferences the pointer.
  ASSERT_NE(oneShot, nullptr);
  EXPECT_EQ(oneShot->transform().position(), (engine::Vector3{3, 0, 4}));
}

// The kinds give 5, 10 and 15 health. Health is capped at 100: 90 + 15 would be 105. At full
// health the candy is still used up and still pays its 100 points.
INSTANTIATE_TEST_SUITE_P(Kinds, CandyKindTest,
                         ::testing::Values(CandyCase{"Candy", AddCandy<Candy>, 60, 65, 100},
                                           CandyCase{"Candy2", AddCandy<Candy2>, 60, 70, 200},
                                           CandyCase{"Candy3", AddCandy<Candy3>, 60, 75, 300},
                                           CandyCase{"Candy3Clamped", AddCandy<Candy3>, 90, 100, 300},
                                           CandyCase{"CandyAtFullHealth", AddCandy<Candy>, 100, 100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupsTest, CandyInLevelOneJumpsTheTutorialToItsCandyStep) {
  // Values on both sides of 4 show that the step is set outright: 0 and 2 jump forward, 7 and 11
  // go back.
  for (int stepBefore : {0, 2, 7, 11}) {
    extraContent = [](engine::Scene& s) { s.CreateObject("Candy").AddComponent<Candy2>(); };
    StartLevel(1);
    LM::guiMethod = stepBefore;
    scene().Find("Candy")->GetComponent<Candy2>()->OnContact(TouchedBy(*Player()));
    EXPECT_EQ(LM::guiMethod, 4) << stepBefore;
  }
}

TEST_F(PickupsTest, CandyTouchedByAnythingButThePlayerStays) {
  extraContent = [](engine::Scene& s) {
    s.CreateObject("Candy").AddComponent<Candy>();
    s.CreateObject("Skeleton").SetTag("Enemy");
  };
  // Level 1 is used because the tutorial would move there if the candy counted this contact.
  StartLevel(1);
  LM::currentHealth = 50;
  engine::Ref<engine::GameObject> candy = scene().Find("Candy");
  candy->GetComponent<Candy>()->OnContact(TouchedBy(*scene().Find("Skeleton")));
  app().Step();
  EXPECT_TRUE(candy);
  EXPECT_EQ(LM::currentHealth, 50);
  EXPECT_EQ(LM::Score, 0);
  EXPECT_EQ(LM::guiMethod, 0);
}

// ---- the player test: candy looks at the touching shape's object, the cauldron at the body's ----

TEST_F(PickupsTest, CandyAsksTheShapesObjectAndTheCauldronTheBodysObject) {
  extraContent = [](engine::Scene& s) {
    s.CreateObject("Candy").AddComponent<Candy>();
    s.CreateObject("Cauldron").AddComponent<Culdron>();
  };
  StartLevel(2);
  // The player's shape on an untagged child ("Feet"): the candy does not count it, the
  // cauldron does.
  engine::GameObject& feet = AddObject("Feet");
  feet.transform().SetParent(&Player()->transform());
  engine::BoxCollider& feetShape = feet.AddComponent<engine::BoxCollider>();
  // The body belongs to the tagged player while the shape belongs to the child, so the two ways of
  // asking give different answers.
  const engine::ContactHit hit = TouchedBy(*Player(), &feetShape);

  LM::currentHealth = 60;
  scene().Find("Candy")->GetComponent<Candy>()->OnContact(hit);
  EXPECT_EQ(LM::currentHealth, 60);
  // The cauldron takes 15, so 60 becomes 45.
  scene().Find("Cauldron")->GetComponent<Culdron>()->OnContact(hit);
  EXPECT_EQ(LM::currentHealth, 45);

  // The shape on the player object itself: both agree.
  engine::BoxCollider& ownShape = Player()->AddComponent<engine::BoxCollider>();
  // The candy refused the first contact and is therefore still there to be taken: 45 + 5 = 50.
  scene().Find("Candy")->GetComponent<Candy>()->OnContact(TouchedBy(*Player(), &ownShape));
  EXPECT_EQ(LM::currentHealth, 50);
}

// ---- key ----

TEST_F(PickupsTest, TwoKeysCountTwoAndAdvanceTheTutorialStepInAnyLevel) {
  extraContent = [](engine::Scene& s) {
    for (const char* name : {"Key A", "Key B"}) {
      KeySpin& key = s.CreateObject(name).AddComponent<KeySpin>();
      key.keysound = testing::NamedClip("key sound");
    }
  };
  StartLevel(5);
  engine::Ref<engine::GameObject> a = scene().Find("Key A"), b = scene().Find("Key B");
  a->GetComponent<KeySpin>()->OnContact(TouchedBy(*Player()));
  b->GetComponent<KeySpin>()->OnContact(TouchedBy(*Player()));
  // Each key adds one to the count and one to the tutorial step. Level 5 shows that, unlike candy,
  // keys do this outside level 1 too.
  EXPECT_EQ(LM::KeyNum, 2);
  EXPECT_EQ(LM::guiMethod, 2);
  EXPECT_EQ(PlayEventsOf("key sound"), 2);
  app().Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(PickupsTest, KeyIgnoresOtherBodies) {
  extraContent = [](engine::Scene& s) {
    s.CreateObject("Key").AddComponent<KeySpin>();
    s.CreateObject("Door").SetTag("Door");
  };
  StartLevel(1);
  engine::Ref<engine::GameObject> key = scene().Find("Key");
  key->GetComponent<KeySpin>()->OnContact(TouchedBy(*scene().Find("Door")));
  app().Step();
  EXPECT_TRUE(key);
  EXPECT_EQ(LM::KeyNum, 0);
  EXPECT_EQ(LM::guiMethod, 0);
}

TEST_F(PickupsTest, KeySpinsAboutItsOwnRightAxisInGameTime) {
  // The frame length has to be fixed before the level starts, since the expected angle depends on
  // it: 19 degrees in 0.1 s is 190 degrees per second.
  MakeApp(0.1f);
  extraContent = [](engine::Scene& s) {
    engine::GameObject& key = s.CreateObject("Key");
    key.transform().SetEulerAngles({0, 90, 0});  // its right axis points along world -z
    key.AddComponent<KeySpin>();
  };
  StartLevel(3);  // one frame of 0.1 s: 19 degrees
  const engine::Transform& key = scene().Find("Key")->transform();
  // The right-hand rotation applies first, so the key tilts about its own axis and is then turned
  // by 90 degrees. Swapping the factors would describe a spin about the world's x axis. The height
  // of the up vector becomes cos 19°, about 0.946, and the tilt, about 0.326, ends up along world
  // x.
  const engine::Vector3 expectedUp =
      engine::Quaternion::Euler({0, 90, 0}) * (engine::Quaternion::Euler({19, 0, 0}) * engine::Vector3::Up());
  const engine::Vector3 up = key.up();
  EXPECT_NEAR(up.x, expectedUp.x, 1e-4);
  EXPECT_NEAR(up.y, expectedUp.y, 1e-4);
  EXPECT_NEAR(up.z, expectedUp.z, 1e-4);
  EXPECT_NEAR(key.position().x, 0, 1e-6);

  // With game time stopped, ten more frames must add no rotation.
  app().engine().SetTimeScale(0);
  app().Step(10);
  EXPECT_NEAR(key.up().y, expectedUp.y, 1e-5);
}

// ---- cauldron ----

TEST_F(PickupsTest, CauldronHurtsOnEveryContactAndLogs) {
  extraContent = [](engine::Scene& s) {
    s.CreateObject("Cauldron").AddComponent<Culdron>();
    s.CreateObject("Skeleton").SetTag("Enemy");
  };
  StartLevel(2);
  Culdron& cauldron = *scene().Find("Cauldron")->GetComponent<Culdron>();
  // Created after the level has started, so it holds only what is logged from the first contact
  // on.
  engine::LogCapture log;
  cauldron.OnContact(TouchedBy(*Player()));
  EXPECT_EQ(LM::currentHealth, 85);
  EXPECT_TRUE(HitScreen()->activeSelf());
  // A second contact reported at once costs another 15; the component itself keeps no waiting time
  // between hits.
  cauldron.OnContact(TouchedBy(*Player()));
  EXPECT_EQ(LM::currentHealth, 70);
  cauldron.OnContact(TouchedBy(*scene().Find("Skeleton")));
  EXPECT_EQ(LM::currentHealth, 70);

  int lines = 0;
  for (const auto& e : log.Entries())
    lines += e.level == engine::LogLevel::Info && e.text == "Player hit culdron";
  // Three lines for three contacts: the skeleton's contact is logged with the same text although
  // it costs no health.
  EXPECT_EQ(lines, 3);
  app().Step();
  EXPECT_NE(scene().Find("Cauldron"), nullptr);
}

// The component charges for every contact it is told about, so charging once depends on physics
// reporting a lasting touch a single time.
TEST_F(PickupsTest, StandingOnTheCauldronCostsOnceUntilContactBreaks) {
  MakeApp();
  EnablePhysics();
  extraContent = [](engine::Scene& s) {
    engine::GameObject& c = s.CreateObject("Cauldron");
    c.transform().SetPosition({1.0f, 0, 0});  // its box meets the player's side
    c.AddComponent<engine::BoxCollider>();
    c.AddComponent<Culdron>();
  };
  StartLevel(2);
  // The overlap exists from the beginning, so the first hit, 100 - 15, has already landed by the
  // time StartLevel returns.
  EXPECT_EQ(LM::currentHealth, 85);
  app().Step(20);
  EXPECT_EQ(LM::currentHealth, 85);

  Player()->transform().SetPosition({-6, 0, 0});
  // This step lets physics see the two apart. Without it the player would be back in place before
  // the next check and no new contact would begin.
  app().Step();
  Player()->transform().SetPosition({0, 0, 0});
  app().Step();
  EXPECT_EQ(LM::currentHealth, 70);
}

// ---- exit ----

TEST_F(PickupsTest, ExitCompletesTheLevelWithoutAKey) {
  extraContent = [](engine::Scene& s) {
    s.CreateObject("Exit").AddComponent<Endpoint>();
    s.CreateObject("Skeleton").SetTag("Enemy");
  };
  StartLevel(3);
  Endpoint& exit = *scene().Find("Exit")->GetComponent<Endpoint>();
  exit.OnTriggerEnter(*scene().Find("Skeleton"));
  EXPECT_FALSE(LM::EndLevel);
  EXPECT_FALSE(LM::LevelComplete);

  ASSERT_EQ(LM::KeyNum, 0);
  exit.OnTriggerEnter(*Player());
  EXPECT_TRUE(LM::EndLevel);
  EXPECT_TRUE(LM::LevelComplete);
  app().Step();
  EXPECT_FALSE(LM::LevelComplete);
  EXPECT_EQ(LM::LevelUnlock(4), 1);
  EXPECT_EQ(Ads().ShowCount(), 1);
}

TEST_F(PickupsTest, WalkingIntoTheExitTriggerEndsTheLevel) {
  MakeApp();
  EnablePhysics();
  extraContent = [](engine::Scene& s) {
    engine::GameObject& e = s.CreateObject("Exit");
    e.transform().SetPosition({10, 0, 0});
    engine::BoxCollider& box = e.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {5, 5, 5};
    e.AddComponent<Endpoint>();
  };
  StartLevel(6);
  app().Step(5);
  EXPECT_FALSE(LM::EndLevel);
  Player()->GetComponent<engine::CharacterController>()->Move({9, 0, 0});
  app().Step(2);
  EXPECT_TRUE(LM::EndLevel);
  EXPECT_EQ(LM::LevelUnlock(7), 1);
}

}  // namespace
}  // namespace Dreadmere
