// Every level can be completed: from the player's start, a walk over the built level (floors,
// and passages where no solid shape stands, door leaves counting as open, the key-locked door
// only with the key, cauldrons in the way) reaches the key without the key, and the exit and
// every candy with it; nothing stands inside a wall, and every skeleton's waypoint is on the
// skeletons' walkable area. Checked through the physics of the built scene, not the plan.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/navigation_system.h"
#include "engine/physics_world.h"
#include "game/abstract_open_doors.h"
#include "game/candy_kinds.h"
#include "game/cauldron.h"
#include "game/endpoint.h"
#include "game/key_locked_door.h"
#include "game/key_spin.h"
#include "game/open_doors_animation_trigger.h"
#include "game/open_doors_rotate_trigger.h"
#include "game/open_doors_rotate_trigger_lock.h"
#include "game/open_doors_slide_trigger.h"
#include "game/skeleton_script.h"
#include "scenes/level_table.h"
#include "tests/scenes/scene_fixture.h"

namespace Dreadmere::testing {
namespace {

using engine::Bounds;
using engine::Vector3;

// The door a solid shape belongs to, if any (the panel sits two levels below the door's object).
AbstractOpenDoors* DoorOf(engine::Collider& shape) {
  for (engine::Transform* t = &shape.gameObject().transform(); t; t = t->parent())
    if (auto* door = t->gameObject().GetComponent<AbstractOpenDoors>()) return door;
  return nullptr;
}

class BuiltLevel {
 public:
  BuiltLevel(engine::PhysicsWorld& physics, const LevelLayout& layout) : physics_(physics), layout_(layout) {
    physics_.RefreshShapes();
  }

  // Solid shapes in a box, apart from pickups (they vanish when touched), skeletons' bodies and, as
  // asked, doors.
  std::vector<engine::Collider*> Blocking(const Bounds& box, bool withKey) {
    std::vector<engine::PhysicsWorld::ShapeHit> hits;
    physics_.OverlapBox(box, false, nullptr, hits);
    std::vector<engine::Collider*> blocking;
    for (const auto& hit : hits) {
      engine::GameObject& o = hit.collider->gameObject();
      if (o.GetComponent<KeySpin>() || o.GetComponent<Candy>() || o.GetComponent<Candy2>() ||
          o.GetComponent<Candy3>())
        continue;
      // A skeleton's body walks away; it is no wall.
      if (o.transform().parent() && o.transform().parent()->gameObject().GetComponent<SkeletonScript>())
        continue;
      if (AbstractOpenDoors* door = DoorOf(*hit.collider)) {
        const bool keyLocked = dynamic_cast<OpenDoorsRotateTrigger1*>(door) != nullptr;
        if (!keyLocked || withKey) continue;
      }
      blocking.push_back(hit.collider);
    }
    return blocking;
  }

  // A body's room at a point: above the floor slab, below the ceiling.
  static Bounds BodyBox(Vector3 at, float half) { return {at + Vector3{0, 1.0f, 0}, {half, 0.8f, half}}; }

  bool Free(Vector3 at, bool withKey) { return Blocking(BodyBox(at, 0.25f), withKey).empty(); }

  // Floor positions reached from the start, walking the built scene.
  std::set<std::pair<int, int>> Reach(GridCell start, bool withKey) {
    std::set<std::pair<int, int>> reached;
    const LevelWalk& walk = layout_.walk;
    if (!walk.IsFloorPosition(start) || !Free(layout_.WorldOf(start), withKey)) return reached;
    std::deque<GridCell> open{start};
    reached.insert({start.x, start.y});
    const int dx[4] = {0, 1, 0, -1}, dy[4] = {1, 0, -1, 0};
    while (!open.empty()) {
      const GridCell c = open.front();
      open.pop_front();
      for (int d = 0; d < 4; ++d) {
        const GridCell passage{c.x + dx[d], c.y + dy[d]};
        const GridCell to{c.x + 2 * dx[d], c.y + 2 * dy[d]};
        if (!walk.IsFloorPosition(to) || reached.count({to.x, to.y})) continue;
        if (!Free(layout_.WorldOf(passage), withKey) || !Free(layout_.WorldOf(to), withKey)) continue;
        reached.insert({to.x, to.y});
        open.push_back(to);
      }
    }
    return reached;
  }

 private:
  engine::PhysicsWorld& physics_;
  const LevelLayout& layout_;
};

class LevelCompletability : public GameFixture {};

TEST_F(LevelCompletability, EveryLevelCanBeCompletedAndNothingStandsInAWall) {
  NewGame();
  std::map<std::string, int> doorKinds;
  int previousSkeletons = 0;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(game().Start(level));
    game().app().Step();
    LevelLayout* layout = Layout();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(layout->plan.valid);
    EXPECT_TRUE(layout->plan.locked) << "the way to the exit is not closed by the key-locked door";
    engine::GameObject* player = Player();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetComponent<LevelManagement>(), nullptr);
    ASSERT_NE(game().scene().FindWithTag("GameCenter"), nullptr);
    EXPECT_EQ(game().scene().FindAllWithTag("Player").size(), 1u);

    BuiltLevel built(game().physics(), *layout);
    const GridCell start = layout->CellAt(player->transform().position());
    const auto withoutKey = built.Reach(start, false);
    const auto withKey = built.Reach(start, true);
    auto cellOf = [&](engine::GameObject& o) {
      const GridCell c = layout->CellAt(o.transform().position());
      return std::pair<int, int>{c.x, c.y};
    };
    auto checkNotInWall = [&](engine::GameObject& o) {
      const Vector3 p = o.transform().position();
      const Bounds probe{{p.x, 1.0f, p.z}, {0.2f, 0.8f, 0.2f}};
      std::vector<engine::PhysicsWorld::ShapeHit> hits;
      game().physics().OverlapBox(probe, false, &o, hits);
      for (const auto& hit : hits)
        EXPECT_NE(DoorOf(*hit.collider), nullptr)
            << o.name() << " overlaps " << hit.collider->gameObject().name();
    };

    // The key on the near side of the key-locked door.
    std::vector<KeySpin*> keys;
    for (engine::GameObject* o : game().scene().AllObjects())
      if (auto* k = o->GetComponent<KeySpin>()) keys.push_back(k);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(withoutKey.count(cellOf(keys[0]->gameObject()))) << "the key is behind its own door";
    checkNotInWall(keys[0]->gameObject());

    engine::GameObject* exit = nullptr;
    int candyKinds[3] = {0, 0, 0}, cauldrons = 0, skeletons = 0;
    for (engine::GameObject* o : game().scene().AllObjects()) {
      if (o->GetComponent<Endpoint>()) exit = o;
      const bool candy = o->GetComponent<Candy>() || o->GetComponent<Candy2>() || o->GetComponent<Candy3>();
      candyKinds[0] += o->GetComponent<Candy>() ? 1 : 0;
      candyKinds[1] += o->GetComponent<Candy2>() ? 1 : 0;
      candyKinds[2] += o->GetComponent<Candy3>() ? 1 : 0;
      if (candy) {
        EXPECT_TRUE(withKey.count(cellOf(*o))) << o->name() << " cannot be reached";
        checkNotInWall(*o);
      }
      if (o->GetComponent<Culdron>()) {
        ++cauldrons;
        checkNotInWall(*o);
      }
      if (auto* skeleton = o->GetComponent<SkeletonScript>()) {
        ++skeletons;
        ASSERT_EQ(skeleton->waypoints.size(), 4u);
        const engine::NavigationGrid* grid = game().physics().navigation().GridFor(o->transform().position());
        ASSERT_NE(grid, nullptr);
        for (const auto& w : skeleton->waypoints) {
          ASSERT_NE(w.get(), nullptr);
          int x = 0, z = 0;
          ASSERT_TRUE(grid->CellAt(w->transform().position(), x, z));
          EXPECT_TRUE(grid->IsWalkable(x, z)) << w->name();
          EXPECT_TRUE(withKey.count(cellOf(*w))) << w->name() << " is not on reachable floor";
          EXPECT_TRUE(built.Free(w->transform().position(), true)) << w->name() << " stands in a wall";
        }
      }
      for (auto* door : o->GetComponents<AbstractOpenDoors>()) {
        if (dynamic_cast<OpenDoorsRotateTrigger1*>(door)) ++doorKinds["key-locked"];
        if (dynamic_cast<OpenDoorsRotateTrigger*>(door)) ++doorKinds["turning"];
        if (dynamic_cast<OpenDoorsRotateTriggerLock*>(door)) ++doorKinds["silent"];
        if (dynamic_cast<OpenDoorsSlideTrigger*>(door)) ++doorKinds["sliding"];
        if (dynamic_cast<OpenDoorsAnimationTrigger*>(door)) ++doorKinds["clip"];
      }
    }
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(withKey.count(cellOf(*exit))) << "the exit cannot be reached with the key";
    EXPECT_FALSE(withoutKey.count(cellOf(*exit))) << "the exit can be reached without the key";
    checkNotInWall(*exit);
    for (int kind = 0; kind < 3; ++kind) {
      EXPECT_GE(candyKinds[kind], 1) << "candy kind " << kind + 1;
    }
    if (level >= 2) {
      EXPECT_GE(cauldrons, 1);
    }
    // The level's number of skeletons, fewer only where the reachable part is small.
    const std::vector<int> walked = layout->walk.Distances(layout->plan.start);
    const int reachable =
        static_cast<int>(std::count_if(walked.begin(), walked.end(), [](int d) { return d >= 0; }));
    constexpr int kFloorPerSkeleton = 10;
    if (reachable >= kFloorPerSkeleton * LevelSettingsOf(level).skeletons) {
      EXPECT_EQ(skeletons, LevelSettingsOf(level).skeletons);
      EXPECT_GE(skeletons, previousSkeletons);
      previousSkeletons = skeletons;
    } else {
      EXPECT_LE(skeletons, LevelSettingsOf(level).skeletons);
      EXPECT_GE(skeletons, 1);
    }
  }
  for (const char* kind : {"key-locked", "turning", "silent", "sliding", "clip"}) {
    EXPECT_GE(doorKinds[kind], 1) << "no " << kind << " door in any level";
  }
  EXPECT_EQ(doorKinds["key-locked"], kLastLevel);
}

}  // namespace
}  // namespace Dreadmere::testing
